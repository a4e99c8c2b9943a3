// NOT YET BUILT: the device link is being written.
#include "Zel_comm.h"
