/* Ceres's heliocentric place from the Swiss Ephemeris's asteroid file (seas_18.se1, a
 * numerical integration of its orbit), for make_ceres_reference.mjs: reads Julian days (UT)
 * one a line and prints x y z in AU, geometric, J2000 mean equator and equinox. Built and run
 * by that script only; nothing of it goes into the simulator. */
#include <stdio.h>
#include <stdlib.h>

#include "swephexp.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: ceres_position EPHEMERIS_FOLDER < julian days\n");
        return 2;
    }
    swe_set_ephe_path(argv[1]);
    const int flags = SEFLG_SWIEPH | SEFLG_HELCTR | SEFLG_J2000 | SEFLG_EQUATORIAL | SEFLG_XYZ |
                      SEFLG_TRUEPOS | SEFLG_NONUT;
    double jd;
    while (scanf("%lf", &jd) == 1) {
        double x[6];
        char error[AS_MAXCH] = "";
        const int used = swe_calc_ut(jd, SE_CERES, flags, x, error);
        /* Without the asteroid file there is no Ceres at all: stop rather than print zeros. */
        if (used < 0 || !(used & SEFLG_SWIEPH)) {
            fprintf(stderr, "no Ceres at JD %.1f: %s\n", jd, error);
            return 1;
        }
        printf("%.12f %.12f %.12f\n", x[0], x[1], x[2]);
    }
    swe_close();
    return 0;
}
