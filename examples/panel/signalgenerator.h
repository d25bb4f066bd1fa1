// SPDX-License-Identifier: BSD-3-Clause
// The instrument the demo shows: the parameters of a signal generator, the panel's sections and
// rows that show them, and the values the instrument derives from others.
#ifndef TESSEL_DEMO_SIGNALGENERATOR_H
#define TESSEL_DEMO_SIGNALGENERATOR_H

class Panel;
class ParameterModel;

namespace SignalGenerator {

// Adds the instrument's parameters to the model, then the given number of generated ones
// ("channel0001" and on), and keeps the derived values (the sweep time) up to date.
void defineParameters(ParameterModel& model, int generated);

// Fills the panel: frequency, level and modulation in the first column, sweep and system in
// the second, then the generated parameters below the first column.
void buildPanel(Panel& panel);

} // namespace SignalGenerator

#endif
