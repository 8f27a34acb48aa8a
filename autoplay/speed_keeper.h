#pragma once
// The run keeps its game speed: a staged play that set its own (sunbathing ends at 1) gets the
// run's speed set again once it has let go of the chef.
namespace autoplay {

void KeepRunSpeed(double speed);

}  // namespace autoplay
