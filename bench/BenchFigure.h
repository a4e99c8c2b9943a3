// SPDX-License-Identifier: GPL-3.0-or-later
// One line per measured figure, in a shape scripts/bench can gather from
// every benchmark into one summary:
//   FIGURE<TAB>name<TAB>measured<TAB>floor<TAB>ratio<TAB>aim
// where ratio is measured / floor and aim the highest ratio we accept
// ("-" when the figure has none).
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

__attribute__((format(printf, 1, 2))) inline std::string Format(const char* format, ...) {
    char buf[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}

// aim <= 0: no aim.
inline void PrintFigure(const std::string& name, const std::string& measured,
                        const std::string& floor, double ratio, double aim) {
    const std::string aimText = aim > 0 ? Format("%.4g", aim) : std::string("-");
    std::printf("FIGURE\t%s\t%s\t%s\t%.4f\t%s\n", name.c_str(), measured.c_str(), floor.c_str(),
                ratio, aimText.c_str());
    std::fflush(stdout);
}
