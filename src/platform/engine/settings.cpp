/*
 * Builds a Settings from its defaults by asking a lookup function for one variable after another.
 * A variable that is present replaces its field once the helper or test for its form has accepted
 * the text; the first text refused throws SettingsError, so the caller gets a complete Settings or
 * none. What a present but empty text means differs by setting: refused, off, ignored or stored.
 * fromEnvironment() runs the same reading over getenv.
 */
#include "platform/engine/settings.h"

#include <charconv>
#include <cstdlib>
#include <utility>

namespace velmora::engine {

namespace {
std::string quoted(const std::string& text) {
    // The quotes make an empty value or a stray space visible in the message.
    return "\"" + text + "\"";
}

std::uint16_t port(const std::string& name, const std::string& text) {
    // Wider than the result, so that 70000 reaches the range test instead of being cut down to
    // 4464.
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars skips no spaces, takes no plus sign and stops at the first foreign character. An
    // empty text, " 80" and "+80" therefore give an error, while "80a" parses as 80 but ends
    // before the text does.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > 65535) {
        throw SettingsError(name + " must be a port number from 1 to 65535, not " + quoted(text));
    }
    return static_cast<std::uint16_t>(value);
}

// Reads a whole number from 1 to `most` by the same full-text rule as port(). A number too long
// for size_t comes back from from_chars as an error, so it is refused rather than wrapped.
std::size_t count(const std::string& name, const std::string& text, std::size_t most = 1'000'000) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > most) {
        throw SettingsError(name + " must be a number from 1 to " + std::to_string(most) +
                            ", not " + quoted(text));
    }
    return value;
}

bool flag(const std::string& name, const std::string& text) {
    if (text == "1" || text == "true") return true;
    // A variable set to nothing means off. Spellings are exact: "TRUE" and "yes" throw.
    if (text == "0" || text == "false" || text.empty()) return false;
    throw SettingsError(name + " must be 1 or 0, not " + quoted(text));
}

bool allOf(const std::string& text, std::size_t length, const char* letters) {
    return text.size() == length && text.find_first_not_of(letters) == std::string::npos;
}

void checkPage(const std::string& name, const std::string& text) {
    if (!text.empty() && text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0) {
        throw SettingsError(name + " must be empty or start with http:// or https://, not " +
                            quoted(text));
    }
}

void readPageSettings(PageSettings& pages, const Settings::Lookup& lookup) {
    struct Entry {
        const char* name;
        // A pointer to member lets the static table name a field without having an object; the
        // loop below applies it to the `pages` it was given.
        std::string PageSettings::*field;
    };
    static const Entry entries[] = {
        {"VELMORA_GOOGLE_PAGE", &PageSettings::googleStore},
        {"VELMORA_BAZAAR_PAGE", &PageSettings::bazaarStore},
        {"VELMORA_CONTACT_PAGE", &PageSettings::contactUs},
        {"VELMORA_GAMES_SERVICE_PAGE", &PageSettings::gamesService},
    };
    for (const Entry& entry : entries) {
        const auto text = lookup(entry.name);
        // Absent keeps the default, whereas an empty text is present and overwrites the field with
        // nothing.
        if (!text) continue;
        checkPage(entry.name, *text);
        pages.*entry.field = *text;
    }
}

// Each ad setting by the variable that replaces it, and what it must look like.
void readAdSettings(AdSettings& ads, const Settings::Lookup& lookup) {
    // Picks the check in the switch below. A new ad setting needs a field and a table row, and a
    // case only when its form is new.
    enum class Form { Unit, Key, Zone, AppId, Page };
    struct Entry {
        const char* name;
        std::string AdSettings::*field;
        Form form;
    };
    static const Entry entries[] = {
        {"VELMORA_AD_REWARDED_GOOGLE", &AdSettings::rewardedGoogle, Form::Unit},
        {"VELMORA_AD_REWARDED_BAZAAR", &AdSettings::rewardedBazaar, Form::Unit},
        {"VELMORA_AD_REWARDED_OTHER", &AdSettings::rewardedOther, Form::Unit},
        {"VELMORA_AD_REWARDED_INTERSTITIAL_GOOGLE", &AdSettings::rewardedInterstitialGoogle,
         Form::Unit},
        {"VELMORA_AD_REWARDED_INTERSTITIAL_BAZAAR", &AdSettings::rewardedInterstitialBazaar,
         Form::Unit},
        {"VELMORA_AD_REWARDED_INTERSTITIAL_OTHER", &AdSettings::rewardedInterstitialOther,
         Form::Unit},
        {"VELMORA_AD_INTERSTITIAL", &AdSettings::interstitial, Form::Unit},
        {"VELMORA_AD_APP_OPEN_GOOGLE", &AdSettings::appOpenGoogle, Form::Unit},
        {"VELMORA_AD_APP_OPEN_OTHER", &AdSettings::appOpenOther, Form::Unit},
        {"VELMORA_AD_APP_OPEN_SAMPLE", &AdSettings::appOpenSample, Form::Unit},
        {"VELMORA_AD_BANNER_BAZAAR", &AdSettings::bannerBazaar, Form::Unit},
        {"VELMORA_AD_BANNER_OTHER", &AdSettings::bannerOther, Form::Unit},
        {"VELMORA_AD_BANNER_SAMPLE", &AdSettings::bannerSample, Form::Unit},
        {"VELMORA_AD_TAPSELL_KEY", &AdSettings::tapsellKey, Form::Key},
        {"VELMORA_AD_TAPSELL_REWARDED_ZONE", &AdSettings::tapsellRewardedZone, Form::Zone},
        {"VELMORA_AD_TAPSELL_INTERSTITIAL_ZONE", &AdSettings::tapsellInterstitialZone, Form::Zone},
        {"VELMORA_QUENBY_APP_ID", &AdSettings::quenbyAppId, Form::AppId},
        {"VELMORA_QUENBY_PAGE", &AdSettings::quenbyPage, Form::Page},
        {"VELMORA_OSTREL_APP_ID", &AdSettings::ostrelAppId, Form::AppId},
        {"VELMORA_OSTREL_PAGE", &AdSettings::ostrelPage, Form::Page},
    };
    for (const Entry& entry : entries) {
        const auto text = lookup(entry.name);
        if (!text) continue;
        const std::string name = entry.name;
        switch (entry.form) {
            case Form::Unit:
            case Form::AppId:
                // "house-banner" and a dotted app id pass; "house/banner", "house banner" and an
                // empty text do not. An ad unit can thus be replaced but not blanked.
                if (text->empty() || text->find_first_of(" \t\n/\\") != std::string::npos) {
                    throw SettingsError(name + " must be a name without spaces or slashes, not " +
                                        quoted(*text));
                }
                break;
            case Form::Key:
                // Never repeated in the message: it is the account's key.
                if (!allOf(*text, 70, "abcdefghijklmnopqrstuvwxyz")) {
                    throw SettingsError(name + " must be 70 lowercase letters");
                }
                break;
            case Form::Zone:
                // Either letter case is accepted, and the text is stored as it was given.
                if (!allOf(*text, 24, "0123456789abcdefABCDEF")) {
                    throw SettingsError(name + " must be 24 hexadecimal digits, not " +
                                        quoted(*text));
                }
                break;
            case Form::Page:
                checkPage(name, *text);
                break;
        }
        ads.*entry.field = *text;
    }
}

// Tries XDG_DATA_HOME, then HOME, then the temporary folder, and treats an empty variable as
// unset. For the program "game", HOME=/home/me alone gives /home/me/.local/share/game.
std::filesystem::path defaultDataDir(const std::string& program, const Settings::Lookup& lookup) {
    if (const auto xdg = lookup("XDG_DATA_HOME"); xdg && !xdg->empty()) {
        return std::filesystem::path(*xdg) / program;
    }
    if (const auto home = lookup("HOME"); home && !home->empty()) {
        return std::filesystem::path(*home) / ".local" / "share" / program;
    }
    return std::filesystem::temp_directory_path() / program;
}
}  // namespace

Settings Settings::read(const std::string& program, const Lookup& lookup) {
    Settings settings;
    settings.dataDir = defaultDataDir(program, lookup);
    if (const auto dir = lookup("VELMORA_DATA_DIR")) {
        if (dir->empty()) throw SettingsError("VELMORA_DATA_DIR must name a folder, not be empty");
        // Taken as it stands, without the program's name appended, so two programs given the same
        // value share one folder.
        settings.dataDir = *dir;
    }
    // Empty counts as absent here and leaves the backend inside the game, unlike the data folder
    // and the listen address, which refuse an empty text.
    if (const auto url = lookup("VELMORA_BACKEND_URL"); url && !url->empty()) {
        if (url->rfind("http://", 0) != 0 && url->rfind("https://", 0) != 0) {
            throw SettingsError("VELMORA_BACKEND_URL must start with http:// or https://, not " +
                                quoted(*url));
        }
        settings.backendUrl = *url;
    }
    if (const auto address = lookup("VELMORA_LISTEN_ADDRESS")) {
        if (address->empty()) throw SettingsError("VELMORA_LISTEN_ADDRESS must not be empty");
        settings.listenAddress = *address;
    }
    if (const auto text = lookup("VELMORA_BACKEND_PORT")) {
        settings.backendPort = port("VELMORA_BACKEND_PORT", *text);
    }
    // Each pair ties a variable to the address of the field it fills. All pairs must have the same
    // type to form one list, so a cap that is not an optional size_t needs its own block.
    for (const auto& [name, cap] :
         {std::pair{"VELMORA_BACKEND_CONNECTIONS_PER_ADDRESS",
                    &settings.backendConnectionsPerAddress},
          std::pair{"VELMORA_BACKEND_REQUESTS_PER_ADDRESS", &settings.backendRequestsPerAddress},
          std::pair{"VELMORA_BACKEND_NEW_PLAYERS_PER_ADDRESS",
                    &settings.backendNewPlayersPerAddress}}) {
        // Without the variable the optional stays empty, which leaves the choice to the backend.
        // count() refuses 0, so 0 cannot be used to mean "no limit".
        if (const auto text = lookup(name)) *cap = count(name, *text);
    }
    if (const auto text = lookup("VELMORA_RELAY_PORT")) {
        settings.relayPort = port("VELMORA_RELAY_PORT", *text);
    }
    if (const auto text = lookup("VELMORA_RELAY_TRANSPORT")) {
        // The spelling is exact: "tcp" or an empty text throws instead of falling back to the
        // default.
        if (*text == "Tcp") {
            settings.relayTransport = RelayTransport::Tcp;
        } else if (*text == "Udp") {
            settings.relayTransport = RelayTransport::Udp;
        } else {
            throw SettingsError("VELMORA_RELAY_TRANSPORT must be Tcp or Udp, not " + quoted(*text));
        }
    }
    for (auto [name, field] :
         {std::pair{"VELMORA_RELAY_CONNECTIONS_PER_ADDRESS", &settings.relayShares.connections},
          std::pair{"VELMORA_RELAY_ROOMS_PER_ADDRESS", &settings.relayShares.rooms},
          std::pair{"VELMORA_RELAY_KEPT_ROOMS_PER_ADDRESS", &settings.relayShares.keptRooms},
          std::pair{"VELMORA_RELAY_CONNECTS_PER_ADDRESS_PER_SECOND",
                    &settings.relayShares.connectsPerSecond}}) {
        // The rate per second goes through the same check as the three amounts, so each accepts 1
        // to 1,000,000.
        if (const auto text = lookup(name)) *field = count(name, *text);
    }
    if (const auto text = lookup("VELMORA_RELAY_QUEUED_BYTES")) {
        // Bytes outgrow the usual cap of a million quickly (64 MiB is 67,108,864), so this one
        // allows up to 2^40, or 1,099,511,627,776. The shift starts from a size_t because a 32-bit
        // int cannot be shifted by 40.
        settings.relayQueuedBytes =
            count("VELMORA_RELAY_QUEUED_BYTES", *text, std::size_t{1} << 40);
    }
    if (const auto text = lookup("VELMORA_HEADLESS")) {
        // Has three outcomes: "0" stores false, which is a decision, while an absent variable
        // stores nothing and leaves the display to decide.
        settings.headless = flag("VELMORA_HEADLESS", *text);
    }
    if (const auto text = lookup("VELMORA_DEBUG")) settings.debug = flag("VELMORA_DEBUG", *text);
    readAdSettings(settings.ads, lookup);
    readPageSettings(settings.pages, lookup);
    return settings;
}

Settings Settings::fromEnvironment(const std::string& program) {
    return read(program, [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());  // NOLINT(concurrency-mt-unsafe)
        // Unset must stay distinct from set but empty: read() keeps a default for the first, but
        // may refuse or store the second.
        if (value == nullptr) return std::nullopt;
        // Copied at once, since a later change to the environment may overwrite what getenv's
        // pointer refers to.
        return std::string(value);
    });
}

}  // namespace velmora::engine
