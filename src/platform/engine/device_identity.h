#pragma once

#include <filesystem>
#include <string>

namespace velmora::engine {

// The device id: random, made once, kept in the data folder and readable by its
// owner only, because the backend treats it as the player's credential.
std::string loadOrCreateDeviceId(const std::filesystem::path& dataDir);

// A short description of the machine, standing in for the phone's model.
std::string deviceModel();

}  // namespace velmora::engine
