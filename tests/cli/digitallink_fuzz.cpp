// libFuzzer target for the reader of GS1 Digital Link URIs: the bytes read
// as the path and query of a URI under GS1's resolver, and as a whole URI
// after "https://" (see gs1_fuzz_checks.h for what every reading must hold
// to). The first byte chooses which.
#include "gs1_fuzz_checks.h"

#include <cstdint>

using namespace fendrilux;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string input(reinterpret_cast<const char*>(bytes + 1), size - 1);
    gs1fuzz::checkReading(gs1::readDigitalLink((bytes[0] % 2 == 0 ? "https://id.gs1.org/" : "https://") + input));
    return 0;
}
