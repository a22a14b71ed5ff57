#pragma once
// What a soak asks of every frame's report: that no number in it, and no number shown to the
// user in its texts, is NaN or infinite.

#include "app/runners/HeadlessRunner.h"

#include <string>

class ReportCheck {
public:
    /// Where the first non-finite value of the report is ("globals.Scale",
    /// "texts.Distance: NaN"); empty when every value is finite. The lists of the report
    /// (widget errors, opened links) hold no numbers and are not read.
    static std::string firstNonFinite(const HeadlessRunner::Report& report);
    /// The same for one JSON value, `where` naming it.
    static std::string firstNonFinite(const nlohmann::json& value, const std::string& where);
    /// Whether a shown text holds "NaN", "nan", "inf" or "-inf" as a word: what a number that
    /// is not finite turns into on its way to the screen.
    static bool showsNonFinite(const std::string& text);
};
