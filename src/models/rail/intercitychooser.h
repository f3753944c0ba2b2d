#pragma once
// The question an intercity leg asks when both its stations offer both kinds of intercity train:
// which kind the leg runs with. The window of the question lives for the whole run.
namespace vorn::models {

class IntercityChooser {
public:
    enum Answer { None = -1, ER = 0, IC3 = 1 };
    virtual ~IntercityChooser() = default;
    // Asks modally for the leg with these numbers; the selected kind, None when none is.
    virtual int choose(int turnr, int deltur) = 0;
};

} // namespace vorn::models
