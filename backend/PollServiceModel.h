#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/JsonValue.h"
#include "core/util/DateTime.h"

/// The models of the poll service's replies. Every member is required: a missing one, or one that
/// does not convert, fails the object (CreateFromDataTree then logs and gives none). Numbers
/// convert like a general 32-bit conversion (fractions half to even, numeric texts parsed, null 0),
/// texts like a general text conversion (null gives ""), date-times from invariant text (null
/// gives the smallest date-time).
namespace Tarnby::Orvane::Services::PollServiceModel {

class Event
{
public:
    virtual ~Event() = default;
    static std::shared_ptr<Event> CreateFromDataTree(const JsonDictionary* tree);
    /// Throws std::runtime_error on a failure.
    void Initialise(const JsonDictionary* tree);
    virtual std::string ToString() const;

    std::int32_t Id() const { return m_id; }
    const std::string& Name() const { return m_name; }
    const DateTime& StartTime() const { return m_startTime; }
    const DateTime& EndTime() const { return m_endTime; }
    const std::string& Data() const { return m_data; }
    const std::string& Meta() const { return m_meta; }

private:
    std::int32_t m_id = 0;
    std::string m_name;
    DateTime m_startTime;
    DateTime m_endTime;
    std::string m_data;
    std::string m_meta;
};

class Question
{
public:
    virtual ~Question() = default;
    static std::shared_ptr<Question> CreateFromDataTree(const JsonDictionary* tree);
    virtual void Initialise(const JsonDictionary* tree);
    /// Each response followed by ", ", with every trailing comma and blank then removed.
    virtual std::string ResonsesString() const;
    virtual std::string ToString() const;

    const std::string& Language() const { return m_language; }
    const std::string& Name() const { return m_name; }
    const std::vector<std::string>& Responses() const { return m_responses; }

private:
    std::string m_language;
    std::string m_name;
    std::vector<std::string> m_responses;
};

class QuestionAndResult : public Question
{
public:
    static std::shared_ptr<QuestionAndResult> CreateFromDataTree(const JsonDictionary* tree);
    void Initialise(const JsonDictionary* tree) override;
    std::string ToString() const override;

    const std::vector<std::int32_t>& Results() const { return m_results; }

private:
    std::vector<std::int32_t> m_results;
};

class Poll
{
public:
    virtual ~Poll() = default;
    static std::shared_ptr<Poll> CreateFromDataTree(const JsonDictionary* tree);
    void Initialise(const JsonDictionary* tree);
    virtual std::string ToString() const;

    std::int32_t Id() const { return m_id; }
    const std::string& Name() const { return m_name; }
    const std::vector<std::shared_ptr<Question>>& Questions() const { return m_questions; }
    /// Unset when the backend sent null.
    const std::optional<DateTime>& CompletionDate() const { return m_completionDate; }

private:
    std::int32_t m_id = 0;
    std::string m_name;
    std::vector<std::shared_ptr<Question>> m_questions;
    std::optional<DateTime> m_completionDate;
};

class PollAndEvent
{
public:
    virtual ~PollAndEvent() = default;
    static std::shared_ptr<PollAndEvent> CreateFromDataTree(const JsonDictionary* tree);
    void Initialise(const JsonDictionary* tree);
    virtual std::string ToString() const;

    const std::shared_ptr<PollServiceModel::Event>& Event() const { return m_event; }
    const std::shared_ptr<PollServiceModel::Poll>& Poll() const { return m_poll; }

private:
    std::shared_ptr<PollServiceModel::Event> m_event;
    std::shared_ptr<PollServiceModel::Poll> m_poll;
};

}  // namespace Tarnby::Orvane::Services::PollServiceModel
