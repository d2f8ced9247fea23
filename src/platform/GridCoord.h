#pragma once
// The toolkit grid's cell coordinates, free of any widget; the grid model owns them.
#include "grid/model/ModelTypes.h"
