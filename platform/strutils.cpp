#include "strutils.h"

void RaiseConvertError(std::string_view text)
{
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}
