// libFuzzer target for the reader of GS1 element strings: the bytes read as
// a value given to check, and after an opening "(" (see gs1_fuzz_checks.h
// for what every reading must hold to). The first byte chooses which.
#include "gs1_fuzz_checks.h"

#include <cstdint>

using namespace fendrilux;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(bytes + 1), size - 1);
    gs1fuzz::checkReading(bytes[0] % 2 == 0 ? gs1::readGs1Value(input) : gs1::readElementString("(" + std::string(input)));
    return 0;
}
