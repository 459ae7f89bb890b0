#include "alert.h"

#include <cstdio>

void ShowWarningBox(const std::string& text, const std::string& caption)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}
