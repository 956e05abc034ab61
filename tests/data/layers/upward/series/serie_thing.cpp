#include "project/project_thing.h"
