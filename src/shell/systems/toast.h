#pragma once

#include <string>
#include <string_view>

#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "core_state/core_entity.h"
#include "core_state/enums.h"
#include "core_state/value_types.h"

namespace velmora::shell {

// A toast's text in the two languages of the interface.
struct ToastText {
    std::string_view persian;
    std::string_view english;
};

// The text a player of the interface's language reads: Persian until a
// language is loaded, as the interface itself starts.
inline std::string_view inInterfaceLanguage(core_state::CoreContext& core, const ToastText& text) {
    const bool english = core.hasCurrentLanguage() &&
                         core.currentLanguage().value == core_state::GameLanguages::English;
    return english ? text.english : text.persian;
}

// Raises a toast, on a Core entity of its own, in the interface's language.
inline void raiseToast(core_state::CoreContext& core, const ToastText& text, float seconds,
                       const core_state::Color& colour) {
    core.createEntity().AddShowGlobalPopUp(std::string(inInterfaceLanguage(core, text)), seconds,
                                           colour);
}

}  // namespace velmora::shell
