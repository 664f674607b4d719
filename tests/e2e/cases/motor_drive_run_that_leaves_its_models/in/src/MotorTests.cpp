// Tests of the motor drive, generated from the models of Drive::MotorTests.
// Each test case frames its assertions with a start and a finish assertion;
// the message of an SD assertion carries its place in the sequence diagram.
#include "MotorTests.h"

#include "TestSupport.h"

// Walks one local controller through power-on, start, three speeds and stop. Each step builds on
// the state the previous one left, so the calls can't be reordered.
void MotorTests::startStop() {
  KVT_ASSERT_NAME("Starting test case: startStop");
  MotorController controller;
  controller.powerOn();
  KVT_ASSERT_SD("itsController", "evPowerOn", "Controller powered on - progress 1/7 - no:1,7 - GUID 5b0e8c2a-3f41-4d9e-a6b7-1c2d3e4f5a60", controller.isPowered());
  controller.start();
  KVT_ASSERT_SD("itsController", "evStart", "Motor started - progress 2/7 - no:2,7 - GUID 8d71f0b4-92ac-4e13-b5d6-7a8b9c0d1e21", controller.isRunning());
  // The two assertions in the body run once per speed, so steps 3/7 and 4/7 are each asserted
  // three times with the same message and GUID.
  for (int speed : {500, 1000, 1500}) {
    controller.setSpeed(speed);
    KVT_ASSERT_SD("itsController", "evSetSpeed", "Speed set - progress 3/7 - no:3,7 - GUID 0c4a7e1d-5b62-4f80-9a13-2b3c4d5e6f72", controller.targetSpeed() == speed);
    // The line before checks only the requested speed; this one needs waitForSpeed() to return
    // true before the next speed is set.
    KVT_ASSERT_SD("itsMotor", "evSpeedReached", "Speed reached - progress 4/7 - no:4,7 - GUID 3e9b2d6f-7c81-4a05-8e24-4c5d6e7f8a93", controller.waitForSpeed(speed));
  }
  controller.stop();
  KVT_ASSERT_SD("itsController", "evStop", "Stop requested - progress 5/7 - no:5,7 - GUID 6f2c8a1b-0d93-4b7e-9f35-5d6e7f8a9b04", controller.isStopping());
  // Nothing waits after stop(), so isStopping() must be true while isRunning() is already false.
  KVT_ASSERT_SD("itsMotor", "evStopped", "Motor stopped - progress 7/7 - no:7,7 - GUID 9a5d3b7c-1e04-4c6f-a046-6e7f8a9b0c15", !controller.isRunning());
  KVT_ASSERT_NAME("Finished test case: startStop");
}

void MotorTests::overloadProtection() {
  KVT_ASSERT_NAME("Starting test case: overloadProtection");
  MotorController controller;
  controller.start();
  KVT_ASSERT_TRUE("motor runs", controller.isRunning());
  // The current goes into motor, but the overload is read from the local controller, so the test
  // passes only if the controller notices what happens to motor.
  motor.injectCurrent(12.5);
  KVT_ASSERT_TRUE("overload detected", controller.overloadDetected());
  // The message names the wanted outcome, while the condition is its opposite and must be false.
  KVT_ASSERT_FALSE("power is cut", motor.isPowered());
  KVT_ASSERT_NAME("Finished test case: overloadProtection");
}

void MotorTests::rampProfile() {
  KVT_ASSERT_NAME("Starting test case: rampProfile");
  MotorController controller;
  controller.setTargetSpeed(1500);
  KVT_ASSERT_EQUAL("target speed set", 1500, controller.targetSpeed());
  motor.run(2000);
  // Taken as the percentage in the message, 2 allows 30 either side of 1500: 1470 to 1530.
  KVT_ASSERT_TRUE("speed within 2 percent", motor.speedWithin(1500, 2));
  KVT_ASSERT(motor.acceleration() <= controller.maxAcceleration());
  KVT_ASSERT_NAME("Finished test case: rampProfile");
}

void MotorTests::currentLimit() {
  KVT_ASSERT_NAME("Starting test case: currentLimit");
  MotorController controller;
  controller.setCurrentLimit(10);
  // Accepts any positive limit; the exact value matters only in the clamping check below.
  KVT_ASSERT_TRUE("limit configured", controller.currentLimit() > 0);
  motor.load(150);
  // The expected 10 repeats the limit set above, so change both together.
  KVT_ASSERT_EQUAL("current clamped to the limit",
                   10,
                   motor.current());
  // Read after the load is applied, so reaching the limit must not count as a fault.
  KVT_ASSERT(controller.faultCount() == 0);
  KVT_ASSERT_NAME("Finished test case: currentLimit");
}
