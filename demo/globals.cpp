#include "demo/globals.h"

BasString A$;
float I, J, K, BAI, Y_;

// Two arrays: X and Y.
const rt::ModuleBlock $PvMCB = {"bas_main.cpp", 2};
