#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/cards/CardWidgetLinks.h"

/// Keeps every property and click kind it is given, in order.
class FakeCardButtonProperties : public ICardButtonProperties
{
public:
    void SetProperty(const std::string& property, int value, std::shared_ptr<CardInstance> instance) override
    {
        m_properties.emplace_back(property, value);
        m_instances.push_back(std::move(instance));
    }
    void SetButtonOnClick(const std::string& type) override { m_clicks.push_back(type); }

    std::vector<std::pair<std::string, int>> m_properties;
    std::vector<std::shared_ptr<CardInstance>> m_instances;
    std::vector<std::string> m_clicks;
};

/// A full-screen view that counts its refills by their stats flag.
class FakeCardFullScreenView : public engine::Behaviour, public ICardFullScreenView
{
public:
    std::shared_ptr<CardInstance> FullscreenCardInstance() const override { return m_instance; }
    bool IsScreenShotModeOn() const override { return m_screenshotMode; }
    void DoFullscreenCard(bool maxStats, bool /*updateCard*/) override { m_fills.push_back(maxStats); }

    std::shared_ptr<CardInstance> m_instance;
    bool m_screenshotMode = false;
    std::vector<bool> m_fills;
};
