#pragma once

// Where the sun and the moon stand, from the distribution's libnova (VSOP87 for the sun, ELP2000-82B for
// the moon), and the moments the Korean calendar is built on: new and full moons and the solar terms.
// Moments are Julian days in universal time; days are counted in the Korean calendar's own local time.
namespace LunarAstronomy {

// Apparent geocentric longitude of the sun, degrees of the true equinox of date.
double SunLongitude(double jdUt);
// Moon's longitude minus the sun's, in degrees 0..360: 0 at new moon, 180 at full moon.
double MoonSunElongation(double jdUt);

// The moment the elongation reaches the given angle nearest to the guess (within about a week).
double MoonPhaseNear(double degrees, double jdUt);
// The moment the sun's longitude reaches the given angle nearest to the guess (within about a month).
double SunLongitudeNear(double degrees, double jdUt);

// The first new moon at or after the moment, and the last one before it.
double NewMoonAfter(double jdUt);
double NewMoonBefore(double jdUt);

// Hours east of universal time in which the Korean calendar counts its days at that moment.
double LocalOffsetHours(double jdUt);
// The moment as local Julian day, whose whole part plus one half is the local day number.
double LocalJulianDay(double jdUt);
// The Julian day number (noon-based, whole) of the local day the moment falls on.
long LocalDayNumber(double jdUt);

} // namespace LunarAstronomy
