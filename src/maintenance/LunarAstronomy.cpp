#include "maintenance/LunarAstronomy.h"

#include <libnova/dynamical_time.h>
#include <libnova/lunar.h>
#include <libnova/nutation.h>
#include <libnova/solar.h>

#include <cmath>

namespace LunarAstronomy {

namespace {

constexpr double SynodicMonth = 29.530588861;
constexpr double MoonGainPerDay = 360.0 / SynodicMonth; // elongation, degrees a day on average
constexpr double SunPerDay = 360.0 / 365.242189;
constexpr double J2000 = 2451545.0;

double wrap360(double degrees) {
    const double value = std::fmod(degrees, 360.0);
    return value < 0 ? value + 360.0 : value;
}

// The difference brought into -180..180, so searches step the short way round.
double wrap180(double degrees) {
    const double value = wrap360(degrees);
    return value >= 180.0 ? value - 360.0 : value;
}

// libnova gives the sun's and the moon's longitudes on the ecliptic and equinox of J2000; general
// precession in longitude brings them to the equinox of date, where the solar terms are counted.
double precessionSinceJ2000(double jde) {
    const double t = (jde - J2000) / 36525.0;
    return (5029.0966 * t + 1.11113 * t * t) / 3600.0;
}

double nutationInLongitude(double jde) {
    ln_nutation nutation{};
    ln_get_nutation(jde, &nutation);
    return nutation.longitude;
}

double sunLongitudeAt(double jde) {
    ln_helio_posn sun{};
    ln_get_solar_geom_coords(jde, &sun);
    const double aberration = -20.4898 / 3600.0 / sun.R;
    return wrap360(sun.L + precessionSinceJ2000(jde) + nutationInLongitude(jde) + aberration);
}

double moonLongitudeAt(double jde) {
    ln_lnlat_posn moon{};
    // Series terms below 1e-8 are left out: 0.07 arcseconds at most (the moon crosses that in a tenth
    // of a second), at an eighth of the cost of the whole series.
    ln_get_lunar_ecl_coords(jde, &moon, 1e-8);
    return wrap360(moon.lng + precessionSinceJ2000(jde) + nutationInLongitude(jde));
}

// Newton steps on a longitude that grows by about ratePerDay; converges to well under a second.
template <typename Longitude> double solve(double target, double jd, double ratePerDay, Longitude longitude) {
    for (int step = 0; step < 12; ++step) {
        const double miss = wrap180(target - longitude(jd));
        jd += miss / ratePerDay;
        if (std::abs(miss) < 1e-7)
            break;
    }
    return jd;
}

// Terrestrial minus universal time in seconds: the polynomials of Espenak and Meeus, which follow the
// observed values of the 20th century and today's far better than libnova's own extrapolation.
double deltaT(double jdUt) {
    const double y = 2000.0 + (jdUt - J2000) / 365.2425;
    if (y >= 1860 && y < 1900) {
        const double t = y - 1860;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t - 0.0004473624 * std::pow(t, 4) +
               std::pow(t, 5) / 233174;
    }
    if (y >= 1900 && y < 1920) {
        const double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t - 0.000197 * std::pow(t, 4);
    }
    if (y >= 1920 && y < 1941) {
        const double t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (y >= 1941 && y < 1961) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (y >= 1961 && y < 1986) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (y >= 1986 && y < 2005) {
        const double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * std::pow(t, 4) +
               0.00002373599 * std::pow(t, 5);
    }
    if (y >= 2005 && y < 2050) {
        const double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    if (y >= 2050 && y < 2150) {
        const double u = (y - 1820) / 100;
        return -20 + 32 * u * u - 0.5628 * (2150 - y);
    }
    return ln_get_dynamical_time_diff(jdUt);
}

double dynamicalTime(double jdUt) {
    return jdUt + deltaT(jdUt) / 86400.0;
}

double julianDay(int year, int month, int day) {
    // Gregorian calendar, day at 0h.
    const int a = (14 - month) / 12;
    const int y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365.0 * y + y / 4 - y / 100 + y / 400 - 32045 - 0.5;
}

} // namespace

double SunLongitude(double jdUt) {
    return sunLongitudeAt(dynamicalTime(jdUt));
}

double MoonSunElongation(double jdUt) {
    const double jde = dynamicalTime(jdUt);
    return wrap360(moonLongitudeAt(jde) - sunLongitudeAt(jde));
}

double MoonPhaseNear(double degrees, double jdUt) {
    return solve(degrees, jdUt, MoonGainPerDay, MoonSunElongation);
}

double SunLongitudeNear(double degrees, double jdUt) {
    return solve(degrees, jdUt, SunPerDay, SunLongitude);
}

double NewMoonAfter(double jdUt) {
    const double age = MoonSunElongation(jdUt) / MoonGainPerDay; // days since about the last new moon
    double moment = MoonPhaseNear(0.0, jdUt + SynodicMonth - age);
    double earlier = MoonPhaseNear(0.0, moment - SynodicMonth);
    while (earlier >= jdUt) {
        moment = earlier;
        earlier = MoonPhaseNear(0.0, moment - SynodicMonth);
    }
    while (moment < jdUt)
        moment = MoonPhaseNear(0.0, moment + SynodicMonth);
    return moment;
}

double NewMoonBefore(double jdUt) {
    return MoonPhaseNear(0.0, NewMoonAfter(jdUt) - SynodicMonth);
}

double LocalOffsetHours(double jdUt) {
    // The published calendar counts its days before 1912 on the meridian of 120 degrees east (8:00), then
    // in Korean standard time: 127.5 degrees east (8:30) from 21 March 1954 to 9 August 1961, 135 degrees
    // east (9:00) otherwise. Summer time never moved a calendar day.
    static const double from1912 = julianDay(1912, 1, 1) - 8.0 / 24.0;
    static const double from1954 = julianDay(1954, 3, 21) - 9.0 / 24.0;
    static const double from1961 = julianDay(1961, 8, 10) - 8.5 / 24.0;
    if (jdUt < from1912)
        return 8.0;
    if (jdUt >= from1954 && jdUt < from1961)
        return 8.5;
    return 9.0;
}

double LocalJulianDay(double jdUt) {
    return jdUt + LocalOffsetHours(jdUt) / 24.0;
}

long LocalDayNumber(double jdUt) {
    return long(std::floor(LocalJulianDay(jdUt) + 0.5));
}

} // namespace LunarAstronomy
