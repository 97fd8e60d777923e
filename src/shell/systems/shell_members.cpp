/*
 * Registers builder functions for the shell's features; the features themselves are made later,
 * when a builder is called with the contexts and the service object.
 */
#include "shell/systems/shell_members.h"

#include <memory>

#include "shell/systems/emit_service_feature.h"
#include "shell/systems/register_service_feature.h"
#include "shell/systems/shell_features.h"

namespace velmora::shell {

model::AllFeature::Builders& addShellMembers(model::AllFeature::Builders& builders,
                                             ShellHooks hooks) {
    using Member = model::AllFeature::Member;
    // The lambdas below are stored in the builders and can run after this function returns, so
    // they share ownership of one constant copy of the hooks.
    auto shared = std::make_shared<const ShellHooks>(std::move(hooks));
    // Adapts a maker that takes the contexts alone to the two-argument builder form; the function
    // pointer is captured by value, so the result does not depend on this local.
    auto with = [](ecs::SystemPtr (*make)(model::Contexts&)) {
        return [make](model::Contexts& contexts, model::Service&) { return make(contexts); };
    };
    builders
        .set(Member::CurrentMarketFeature,
             [shared](model::Contexts& contexts, model::Service&) {
                 return CurrentMarketFeature(contexts, shared->market);
             })
        .set(Member::RegisterServiceFeature, &RegisterServiceFeature)
        .set(Member::EmitServiceFeature,
             [shared](model::Contexts& contexts, model::Service&) {
                 return EmitServiceFeature(contexts, *shared);
             })
        .set(Member::BasicsFeature, with(&BasicsFeature))
        .set(Member::SceneListenerFeature, with(&SceneListenerFeature))
        .set(Member::SoundFeature, with(&SoundFeature))
        .set(Member::LocalizedLanguageFeature, with(&LocalizedLanguageFeature))
        .set(Member::GlobalPopUpsFeature, with(&GlobalPopUpsFeature));
    return builders;
}

}  // namespace velmora::shell
