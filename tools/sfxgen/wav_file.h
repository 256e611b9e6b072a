// Writing mono 16-bit PCM WAV files.
#pragma once

#include <string>
#include <vector>

namespace sfxgen {

// False with `error` set when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int32_t sampleRate, std::string& error);

}  // namespace sfxgen
