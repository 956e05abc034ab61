#include "series/serie_thing.h"
#include "stat/variable.h"
