#pragma once

class DatabaseConnection;

// Switches the pharmacy system over to the cash register: every row of the host table `its` gets
// satturodeme 1 and PerTur 0, committed by itself. Throws DatabaseError with the database's message.
void SwitchHostSystemOver(const DatabaseConnection& connection);
