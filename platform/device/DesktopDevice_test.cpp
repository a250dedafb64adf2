#include "platform/device/DesktopDevice.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopDeviceTest, TheRegionCodeIsSettableAndItsCallCanFail)
{
    DesktopDevice device;
    EXPECT_EQ(device.getISO3Country(), "USA");
    device.GetFacts().m_iso3Country = "GBR";
    EXPECT_EQ(device.getISO3Country(), "GBR");
    device.FailCall("getISO3Country");
    EXPECT_THROW(device.getISO3Country(), NativeException);
}

}  // namespace
