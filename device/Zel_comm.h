// NOT YET BUILT: the device link is being written.
#pragma once
