/*
 * Writes a score as decimal text and hands its characters out from the last one back, so text 0
 * holds the units. The order in UpdateUi matters: the BeforeDigits hook needs the finished string,
 * and the digits placed after it overwrite what it wrote.
 */
#include "core/game/UpdateScore.h"

void UpdateScore::UpdateUi()
{
    if (!m_score)
        return;
    // Higher texts are otherwise left alone, so without this a drop from 472 to 0 would read 470.
    if (m_score->Value == 0)
        ResetTexts();
    m_ScoreStr = std::to_string(m_score->Value);
    m_stringArr.assign(m_ScoreStr.begin(), m_ScoreStr.end());
    BeforeDigits();
    contScore = 0;
    // For 472, text 0 gets 2, text 1 gets 7 and text 2 gets 4; contScore ends at 3.
    for (auto digit = m_stringArr.rbegin(); digit != m_stringArr.rend(); ++digit, ++contScore)
        SetBoardText(static_cast<std::size_t>(contScore), std::string(1, *digit));
}

void UpdateScore::ResetTexts()
{
    for (std::size_t i = 0; i < m_scoreBoardTxts.size(); ++i)
        SetBoardText(i, "0");
}

void UpdateScore::SetBoardText(std::size_t index, std::string text)
{
    if (index >= m_scoreBoardTxts.size())
        return;
    if (engine::ui::Text* label = m_scoreBoardTxts[index].Get())
        label->SetText(std::move(text));
}

void UpdateScorePrecision::BeforeDigits()
{
    if (hideBoard)
        CheckActiveBoards();
    // A score such as 42 writes only texts 0 and 1, so a 1 left by an earlier 100 is cleared here.
    if (m_ScoreStr.size() == 2)
        SetBoardText(2, "0");
}

void UpdateScorePrecision::CheckActiveBoards()
{
    // An unbound score counts as 0, which leaves only board 0 on.
    const int score = m_score ? m_score->Value : 0;
    ShowBoard(0, true);
    ShowBoard(1, score != 0);
    ShowBoard(2, score == 100);
}

void UpdateScorePrecision::ShowBoard(std::size_t index, bool shown)
{
    if (index >= m_scoreBoardObjs.size())
        return;
    if (engine::SceneObject* board = m_scoreBoardObjs[index].Get())
        board->SetActive(shown);
}
