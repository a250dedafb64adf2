/*
 * Pins the exact text of PrintState, blank lines included, with an end time too large for a signed
 * 32-bit integer.
 */
#include "economy/sales/NewUserSaleSave.h"

#include <gtest/gtest.h>

namespace {

TEST(NewUserSaleSaveTest, PrintStateIsTheBannerAndOneLinePerField)
{
    NewUserSaleSave record;
    record.Show = 3;
    record.Init = true;
    record.Time = 4102444800;
    EXPECT_EQ(record.PrintState(),
              "\nx,x,x,x,x,x,x,x,x,x,NewUserSaleSave,x,x,x,x,x,x,x,x,x,x\n\nShow,3\nInit,True\nTime,4102444800\n");
}

}  // namespace
