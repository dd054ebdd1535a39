// ReadUserConfigValue on any user list: no crash, no hang, and the same player name as the literal reading.
// Input: the login name, a line feed, then the bytes of the user list.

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
    const std::string login(input.substr(0, split));
    const std::string_view list = input.substr(split + 1);
    static const std::string listPath = literal::ScratchFolder() + "/users.txt";
    static const std::string configPath = [] {
        const std::string path = literal::ScratchFolder() + "/zelbo.cfg";
        literal::WriteFile(path, "UserFile=" + listPath + "\r\n");
        return path;
    }();
    literal::WriteFile(listPath, list);

    const std::string name = ReadUserConfigValue(configPath, login);
    const std::string expected = literal::UserName(list, login);
    if (name != expected) {
        std::fprintf(stderr, "ReadUserConfigValue gave [%s], the literal reading [%s]\n", name.c_str(),
                     expected.c_str());
        std::abort();
    }
    return 0;
}
