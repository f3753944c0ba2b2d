#include "startup.h"

#include "texts.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/ui/ui.h"

namespace vorn::app {

Startup::Startup(const DataFolder &folder, db::Connection &system, ui::Ui &ui, StartState &state, FileCopier copier)
    : m_folder(folder), m_system(system), m_ui(ui), m_state(state), m_copier(std::move(copier)),
      m_userReg(std::make_unique<db::Dataset>(system))
{
}

Startup::~Startup() = default;

void Startup::run()
{
    m_state.FirstModeChoice = true;
    m_state.FreightFormsCurrent = true;
    m_state.PassengerFormsCurrent = true;

    m_system.close();
    m_system.setDatabasePath(m_folder.systemDb());
    m_system.open();

    m_userReg->setTable(QStringLiteral("UserReg"));
    m_userReg->open();

    // The freight database is reset only when the passenger copy worked; one message either way.
    files::CopyResult copied = m_copier(m_folder.templateDb(Side::Passenger), m_folder.workingDb(Side::Passenger));
    if (copied.ok())
        copied = m_copier(m_folder.templateDb(Side::Freight), m_folder.workingDb(Side::Freight));
    if (!copied.ok())
        m_ui.message(ui::MessageKind::Confirmation,
                     copied.reason.isEmpty() ? texts::InitFailed : texts::InitFailed + QStringLiteral("\r\n\r\n") + copied.reason,
                     ui::Ok);

    m_state.ShowIntro = hasPreferences() ? m_userReg->asBool(QStringLiteral("VisIntro")) : true;
    m_state.DefaultElProdNo = 0;
}

bool Startup::hasPreferences() const
{
    return m_userReg->isActive() && !m_userReg->isEmpty();
}

void Startup::closeIntro()
{
    if (m_userReg->state() == db::DsState::Edit)
        m_userReg->post();
}

void Startup::openSettings()
{
    if (!m_userReg->isActive())
        m_userReg->open();
    m_userReg->first();
}

void Startup::closeSettings()
{
    if (m_userReg->state() == db::DsState::Edit)
        m_userReg->post();
}

bool Startup::flag(const char *field) const
{
    if (!hasPreferences())
        return false;
    return m_userReg->asBool(QLatin1String(field));
}

bool Startup::medregnUpstream() const
{
    return flag("MedregnUpstream");
}

bool Startup::medregnOvrForbrug() const
{
    return flag("MedregnOvrForbrug");
}

bool Startup::medregnTomKorsel() const
{
    return flag("MedregnTomKorsel");
}

} // namespace vorn::app
