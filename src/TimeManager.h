#pragma once
// The simulation clock: turns real elapsed time into simulated time once per frame, keeps the
// date inside the representable range and derives the date shown to the user.

#include <cstdint>

#include "platform/runtime/DateTime.h"
#include "platform/scene/Component.h"

class TimeManager : public ComponentOf<TimeManager> {
public:
    /// 0050-12-31 22:59:59: the earliest value plus 50 years, minus 1 hour, minus 1 second.
    static constexpr DateTime MinClockDate =
        DateTime(18'262 * DateTime::TicksPerDay - DateTime::TicksPerHour - DateTime::TicksPerSecond,
                 DateTime::Kind::Utc);
    /// Distance beyond which no local date is shown: 2,500 light years, metres.
    static constexpr double MaxLightDistance = 2.365182552253137e19;

    /// Earliest date the clock may reach; the earliest value until the clock starts.
    DateTime minDate{};

    int executionOrder() const override { return Component::ExecutionOrderClock; }

    /// Starts the clock at the current real UTC time.
    void Start() override;
    /// Advances Globals::date by real elapsed ticks × timeScale × timeDirection (× the Lorentz
    /// factor during relativistic flight), within minDate and the latest date-time value.
    void Update() override;

    /// Recomputes Globals::localDate from the distance between Earth and the camera target;
    /// leaves it unchanged while there is no camera target.
    static void calculateLocalTime();

    /// `date` minus the time light needs for `distanceMetres` (whole milliseconds, truncated);
    /// the earliest date-time value when the distance is 2,500 light years or more, is not a
    /// number, or the light time reaches back before 0001-01-01.
    static DateTime localDateFor(DateTime date, double distanceMetres);

private:
    /// Real UTC ticks from the scene's clock; without one, real time stands still.
    int64_t realNowTicks() const;
};
