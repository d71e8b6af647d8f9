#pragma once
// The small line protocol between the stand-in connector program and the register simulator.
// Each request is one TCP connection: the connector sends one line, the register answers with one
// or more lines and closes. Lines are UTF-8 and end with LF.
//
//   PAIR                 -> PAIRED <serial>            pairing accepted
//                        -> REFUSED <reason>           pairing refused
//   DEPARTMENTS          -> DEPT <id>\t<name>\t<tax>   one line per department, in the register's order
//                           END                        after the last one
//                        -> FAIL <reason>              the departments cannot be given
//   anything else        -> FAIL unknown request

#include <QString>

namespace register_protocol {

inline const QString Pair = QStringLiteral("PAIR");
inline const QString Departments = QStringLiteral("DEPARTMENTS");
inline const QString Paired = QStringLiteral("PAIRED");
inline const QString Refused = QStringLiteral("REFUSED");
inline const QString Department = QStringLiteral("DEPT");
inline const QString End = QStringLiteral("END");
inline const QString Fail = QStringLiteral("FAIL");

} // namespace register_protocol
