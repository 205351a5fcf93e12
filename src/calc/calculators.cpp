#include "calc/calculators.h"

namespace calc {

CalculatorStates& calculatorStates() {
    static CalculatorStates states;
    return states;
}

}  // namespace calc
