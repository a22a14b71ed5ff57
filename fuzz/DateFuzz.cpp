// The date parsers on any text: the command line's ISO 8601 reader and the date field's.
// What one accepts prints back to a text that reads as the same instant; what it refuses
// comes with a reason.

#include "FuzzSupport.h"
#include "Interface/DateEntry.h"
#include "TimeManager.h"
#include "platform/runtime/DateTime.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (const auto date = DateTime::parseIso8601(text, &why)) {
        const std::string printed = date->toIso8601();
        const auto again = DateTime::parseIso8601(printed);
        if (!again || *again != *date) fuzz::fail("'" + printed + "' does not read back");
        const auto roundTrip = DateTime::parseIso8601(date->format("o"));
        if (!roundTrip || *roundTrip != *date) fuzz::fail("the round-trip form does not read back");
    } else if (why.empty()) {
        fuzz::fail("a refused date without a reason");
    }
    const DateTime now(DateTime::UnixEpochTicks, DateTime::Kind::Utc);
    const auto entry = DateEntry::parse(text, now, TimeManager::MinClockDate);
    if (entry.date) {
        if (*entry.date < TimeManager::MinClockDate) fuzz::fail("the field took a date before the clock's");
        if (!entry.error.empty()) fuzz::fail("a date together with an error");
    } else if (entry.error.empty()) {
        fuzz::fail("the field refused a date without saying why");
    }
    return 0;
}
