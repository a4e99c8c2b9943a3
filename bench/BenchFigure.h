// SPDX-License-Identifier: GPL-3.0-or-later
// One line per measured figure, in a shape scripts/bench can gather from
// every benchmark into one summary:
//   FIGURE<TAB>name<TAB>measured<TAB>floor<TAB>ratio<TAB>aim
// where ratio is measured / floor and aim the highest ratio we accept
// ("-" when the figure has none).
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

__attribute__((format(printf, 1, 2))) inline std::string Format(const char* format, ...) {
    char buf[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}

// The scale factor the benchmark runs at (QT_SCALE_FACTOR, which the
// programs it starts inherit), 1 when none is set.
inline double BenchScale() {
    const char* scale = std::getenv("QT_SCALE_FACTOR");
    const double s = scale != nullptr ? std::atof(scale) : 1.0;
    return s > 0 ? s : 1.0;
}

// aim <= 0: no aim. A figure measured at a scale says so in its name.
inline void PrintFigure(const std::string& name, const std::string& measured,
                        const std::string& floor, double ratio, double aim) {
    const std::string aimText = aim > 0 ? Format("%.4g", aim) : std::string("-");
    const std::string scaled = BenchScale() != 1.0 ? name + Format(" at %gx", BenchScale()) : name;
    std::printf("FIGURE\t%s\t%s\t%s\t%.4f\t%s\n", scaled.c_str(), measured.c_str(), floor.c_str(),
                ratio, aimText.c_str());
    std::fflush(stdout);
}
