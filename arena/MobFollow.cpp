#include "arena/MobFollow.hpp"
