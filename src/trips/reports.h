#pragma once
// What the calculation and the scenario operations stamp on a side's two reports: the scenario
// name, the date of the run and the version line; the assumptions report also reads the legs.
#include "platform/db/dataset.h"

namespace vorn::trips {

class ResultReport {
public:
    QString ScenarieName;
    QString ScenarieName1;
    QString BeregnetDate;
    QString VersionLabel;
};

class AssumptionsReport : public ResultReport {
public:
    explicit AssumptionsReport(db::Connection &user, const QString &legTable) : T(user)
    {
        T.setTable(legTable);
        // Opened with every database switch, read only by the report: no second copy of a large
        // leg table in memory until then.
        T.setLoadOnFirstRead(true);
    }
    db::Dataset T; // the legs, on the side's user database
};

class TRaportPerson_Result2 : public ResultReport {};
class TRaportGods_Result2 : public ResultReport {};
class TRaportPerson_Foruds : public AssumptionsReport {
public:
    explicit TRaportPerson_Foruds(db::Connection &user) : AssumptionsReport(user, QStringLiteral("Pture")) {}
};
class TRaportGods_Foruds : public AssumptionsReport {
public:
    explicit TRaportGods_Foruds(db::Connection &user) : AssumptionsReport(user, QStringLiteral("Gture")) {}
};

} // namespace vorn::trips
