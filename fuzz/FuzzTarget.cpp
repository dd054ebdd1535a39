// One libFuzzer target: the check named by FUZZ_CHECK (from FUZZ_HEADER) on every input. Any fault is a finding;
// so are a crash, a sanitizer report and a hang.

#include FUZZ_HEADER

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string fault = fuzzcheck::FUZZ_CHECK(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
