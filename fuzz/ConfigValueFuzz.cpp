// ReadConfigValue on any file: no crash, no hang, and the same value as the literal reading.
// Input: the requested key, a line feed, then the bytes of the configuration file.

#include "fuzz/LiteralReader.h"
#include "tools/Config.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\n');
    if (split == std::string_view::npos) {
        return -1;
    }
    const std::string key(input.substr(0, split));
    const std::string_view file = input.substr(split + 1);
    const std::string path = literal::ScratchFolder() + "/zelbo.cfg";
    literal::WriteFile(path, file);

    const std::string value = ReadConfigValue(path, key);
    const std::string expected = literal::ConfigValue(file, key);
    if (value != expected) {
        std::fprintf(stderr, "ReadConfigValue gave [%s], the literal reading [%s]\n", value.c_str(), expected.c_str());
        std::abort();
    }
    return 0;
}
