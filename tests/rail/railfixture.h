#pragma once
// A small rail network in a database of its own: junctions A 1, B 2, C 3, D 4 and the stations
// X 101 and Z 103 on segment 10 (A-B, 30 km, 10 % urban) at 10 and 25 km from A, and Y 102 on
// segment 12 (C-D, 40 km, wholly rural) at 15 km from C. Segment 11 (B-C, 20 km, half urban) is
// stored the other way round, C to B. Every ordered pair of junctions has its route.
#include "platform/db/connection.h"
#include "testsupport.h"

#include <QTemporaryDir>

namespace vorn::test {

struct RailFixture {
    RailFixture() : db(QStringLiteral("railfixture"))
    {
        path = dir.filePath(QStringLiteral("rail.db"));
        for (const char *sql : {
                 "CREATE TABLE PByNavne (ByNr SMALLINT PRIMARY KEY, ByNavn VARCHAR(50))",
                 "CREATE TABLE segmente (SegmentID INTEGER PRIMARY KEY, SegmentEnde1 VARCHAR(30), SegmentEnde2 VARCHAR(30), "
                 "KnudeID1 INTEGER, KnudeID2 INTEGER, Segmentlgd_km_ DOUBLE, ByLaengde DOUBLE, LandLaengde DOUBLE)",
                 "CREATE TABLE shrlknud (KnudeID SMALLINT PRIMARY KEY, SegmentKnude BOOLEAN NOT NULL DEFAULT 0, SegmentID SMALLINT)",
                 "CREATE TABLE Segmentf (knudeID1 SMALLINT, KnudeID2 SMALLINT, Segmentfolge VARCHAR(255), "
                 "PRIMARY KEY (knudeID1, KnudeID2))",
                 "CREATE TABLE hrldist (segmentID INTEGER, bynr INTEGER, \"hrl-station\" VARCHAR(50), "
                 "distminsegmentendeID DOUBLE, PRIMARY KEY (segmentID, bynr))",
                 "INSERT INTO PByNavne VALUES (1, 'A'), (2, 'B'), (3, 'C'), (4, 'D'), (101, 'X'), (102, 'Y'), (103, 'Z')",
                 // LandLaengde of segment 10 is not 1 - ByLaengde, so that the two sides' rural km differ.
                 "INSERT INTO segmente VALUES (10, 'A', 'B', 1, 2, 30, 0.1, 0.8), (11, 'C', 'B', 3, 2, 20, 0.5, 0.5), "
                 "(12, 'C', 'D', 3, 4, 40, 0, 1)",
                 "INSERT INTO shrlknud VALUES (1, 1, NULL), (2, 1, NULL), (3, 1, NULL), (4, 1, NULL), (101, 0, 10), (102, 0, 12), "
                 "(103, 0, 10)",
                 "INSERT INTO hrldist VALUES (10, 101, 'X', 10), (10, 103, 'Z', 25), (12, 102, 'Y', 15)",
                 "INSERT INTO Segmentf VALUES (1, 2, '10_'), (1, 3, '10_11_'), (1, 4, '10_11_12_'), (2, 1, '10_'), (2, 3, '11_'), "
                 "(2, 4, '11_12_'), (3, 1, '11_10_'), (3, 2, '11_'), (3, 4, '12_'), (4, 1, '12_11_10_'), (4, 2, '12_11_'), "
                 "(4, 3, '12_')",
             })
            execSql(path, QString::fromUtf8(sql));
        db.setDatabasePath(path);
        db.open();
    }

    void exec(const QString &sql) { db.exec(sql); }

    QTemporaryDir dir;
    QString path;
    db::Connection db;
};

} // namespace vorn::test
