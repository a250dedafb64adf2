/*
 * Wraps single values and a table of strings in engine assets, so that code holding the same asset
 * reads and writes one public field. Where SetValue takes another holder, it copies the current
 * value and does not link the two. The int, float and Vector2 holders also add to their value
 * through ApplyChange. Nothing here locks or announces a change: readers see a new value when they
 * next read the field.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Texture2D.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Named value holders shared as assets: every holder of the same std::shared_ptr sees the same
// value. Values live for the running process and are never saved.

class BoolVariable : public engine::Asset
{
public:
    using engine::Asset::Asset;

    bool bValue = false;

    void SetValue(bool value) { bValue = value; }
    void SetValue(const BoolVariable& value) { bValue = value.bValue; }
};

class IntVariable : public engine::Asset
{
public:
    using engine::Asset::Asset;

    std::int32_t Value = 0;

    void SetValue(std::int32_t value) { Value = value; }
    void SetValue(const IntVariable& value) { Value = value.Value; }
    /// Wraps on overflow, as the game's integers always have.
    void ApplyChange(std::int32_t amount)
    {
        // Adds as unsigned because signed overflow is undefined in C++. For example 2147483647
        // plus 1 becomes 2147483648 unsigned and converts back to -2147483648.
        Value = static_cast<std::int32_t>(static_cast<std::uint32_t>(Value) + static_cast<std::uint32_t>(amount));
    }
    // The amount is read before the change, so applying a holder to itself doubles it.
    void ApplyChange(const IntVariable& amount) { ApplyChange(amount.Value); }
};

class FloatVariable : public engine::Asset
{
public:
    using engine::Asset::Asset;

    float Value = 0.0f;

    void SetValue(float value) { Value = value; }
    void SetValue(const FloatVariable& value) { Value = value.Value; }
    void ApplyChange(float amount) { Value += amount; }
    void ApplyChange(const FloatVariable& amount) { Value += amount.Value; }
};

class StringVar : public engine::Asset
{
public:
    using engine::Asset::Asset;

    std::string sVal;

    // Takes the text by value and moves it in, so a temporary is not copied again.
    void SetValue(std::string value) { sVal = std::move(value); }
    void SetValue(const StringVar& value) { sVal = value.sVal; }
    // A std::string has no null state, so empty is the only case to test.
    bool IsEmptyOrNull() const { return sVal.empty(); }
    // Gives a reference to the held text, not a copy: it shows later changes and must not outlive
    // the holder.
    operator const std::string&() const { return sVal; }
};

class StringVariable : public engine::Asset
{
public:
    using engine::Asset::Asset;

    std::string Value;
};

class QuaternionVar : public engine::Asset
{
public:
    using engine::Asset::Asset;

    engine::Quaternion Value;

    void SetValue(float x, float y, float z, float w) { Value = engine::Quaternion(x, y, z, w); }
    void SetValue(const QuaternionVar& value) { Value = value.Value; }
};

class RectVar : public engine::Asset
{
public:
    using engine::Asset::Asset;

    engine::Rect Value;
};

class TextureVar : public engine::Asset
{
public:
    using engine::Asset::Asset;

    // Null until set; shared ownership keeps the texture alive while the holder refers to it.
    std::shared_ptr<engine::Texture2D> tVal;

    void SetValue(std::shared_ptr<engine::Texture2D> value) { tVal = std::move(value); }
    // Copies the pointer, so both holders then refer to one texture.
    void SetValue(const TextureVar& value) { tVal = value.tVal; }
};

class Vector2Var : public engine::Asset
{
public:
    using engine::Asset::Asset;

    engine::Vector2 Value;

    void SetValue(float x, float y) { Value = engine::Vector2(x, y); }
    void SetValue(const Vector2Var& value) { Value = value.Value; }
    void ApplyChange(const engine::Vector2& amount) { Value = Value + amount; }
    void ApplyChange(const Vector2Var& amount) { Value = Value + amount.Value; }
};

class Vector3Var : public engine::Asset
{
public:
    using engine::Asset::Asset;

    engine::Vector3 Value;
};

class StringTableVar : public engine::Asset
{
public:
    using engine::Asset::Asset;

    std::vector<std::string> vTable;

    void AddString(std::string text) { vTable.push_back(std::move(text)); }
    // Signed, so that GetValue can compare it directly with its int index.
    int GetCount() const { return static_cast<int>(vTable.size()); }
    /// Empty text when `index` is not below the count; a negative index is an error.
    std::string GetValue(int index) const;
};
