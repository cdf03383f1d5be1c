#include "smoking/AshBurning.h"

// Everything it has it shares with SS_AshBurning, its listing included.
