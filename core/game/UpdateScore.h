#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/game/SharedVariables.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

/// Shows an IntVariable digit by digit, one UI text per digit, units first. Digits beyond the
/// texts there are are dropped; texts beyond the number's length keep what they showed.
class UpdateScore : public engine::Behaviour
{
public:
    std::shared_ptr<IntVariable> m_score;
    std::vector<engine::Ref<engine::ui::Text>> m_scoreBoardTxts;
    std::string m_ScoreStr;
    std::vector<char> m_stringArr;
    int contScore = 0;

    /// A score of 0 first resets every text to "0".
    void UpdateUi();
    /// Every board text shows "0".
    void ResetTexts();

protected:
    /// Runs after the score's text is known and before its digits are placed.
    virtual void BeforeDigits() {}
    void SetBoardText(std::size_t index, std::string text);
};

/// A score board of up to three digits (a percentage): besides the digits it shows only the
/// boards the score needs, and a two-digit score shows "0" on the hundreds text.
class UpdateScorePrecision : public UpdateScore
{
public:
    /// Units, tens and hundreds boards.
    std::vector<engine::Ref<engine::SceneObject>> m_scoreBoardObjs;
    bool hideBoard = true;

    /// Board 0 is always shown, board 1 when the score is not 0, board 2 only at exactly 100.
    void CheckActiveBoards();

protected:
    void BeforeDigits() override;

private:
    void ShowBoard(std::size_t index, bool shown);
};
