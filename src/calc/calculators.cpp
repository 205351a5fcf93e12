/*
 * Keeps one record of all calculator states for the whole run; the frequency selections live
 * inside that record.
 */
#include "calc/calculators.h"

namespace calc {

CalculatorStates& calculatorStates() {
    // Built on the first call and shared by every later one.
    static CalculatorStates states;
    return states;
}

FrequencyChoice& frequencyChoice() {
    return calculatorStates().frequencies;
}

void resetFrequencyChoice() {
    frequencyChoice() = FrequencyChoice{};
}

}  // namespace calc
