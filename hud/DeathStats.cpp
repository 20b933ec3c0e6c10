#include "hud/DeathStats.hpp"

// The results screen's behaviour lives with the end of the match; this component only holds
// the texts it fills in.
