#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "backend/Error.h"
#include "engine/Routine.h"

/// A check of a stored social account at login: it logs in to the backend with the stored token
/// and brings the stored account keys up to date, then hands back to the server manager; when the
/// backend rejects the token it starts a fresh sign-in with that social network instead.
class DWKServerService
{
public:
    enum class Service : std::int32_t
    {
        Anonimus = 0,
        Facebook = 1,
        Google = 2,
    };

    virtual ~DWKServerService() = default;

    /// The provider of the service object created last; Anonimus before any.
    static Service s_service() { return m_service; }
    static void ResetService() { m_service = Service::Anonimus; }

    /// Set once a check of this object has finished, whatever its outcome.
    bool p_alreadytry() const { return m_alreadyTry; }
    void p_alreadytry(bool tried) { m_alreadyTry = tried; }

    /// Logs in with `token`; `onSucces` runs after a successful login only. The caller runs the
    /// routine on an object that outlives this service's use of it.
    virtual engine::Routine LogingCheck(std::string token, std::function<void()> onSucces) = 0;

protected:
    explicit DWKServerService(Service service) { m_service = service; }

    /// The shared check for the provider's sign-in type.
    engine::Routine Check(std::string type, std::string token, std::function<void()> onSucces);
    /// Reacts to a refused login: a fresh sign-in for a rejected token, else a log line.
    virtual void OnLoginRefused(Tarnby::Orvane::Error code) = 0;

private:
    static inline Service m_service = Service::Anonimus;
    bool m_alreadyTry = false;
};

class DWKFacebookServerService final : public DWKServerService
{
public:
    DWKFacebookServerService() : DWKServerService(Service::Facebook) {}
    engine::Routine LogingCheck(std::string token, std::function<void()> onSucces) override;

private:
    void OnLoginRefused(Tarnby::Orvane::Error code) override;
};

class DWKGoogleServerService final : public DWKServerService
{
public:
    DWKGoogleServerService() : DWKServerService(Service::Google) {}
    engine::Routine LogingCheck(std::string token, std::function<void()> onSucces) override;

private:
    void OnLoginRefused(Tarnby::Orvane::Error code) override;
};
