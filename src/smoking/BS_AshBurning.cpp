#include "smoking/BS_AshBurning.h"

// Everything it has it shares with SS_AshBurning, its listing included.
