#pragma once

#include <QString>

namespace TarnHost::Store {

/// Where a store in a PostgreSQL database is, and how it is reached. What is empty here the database's own library
/// takes from its environment and files.
struct PostgresAddress {
  static constexpr int kDefaultPort = 5432;

  QString user, password, host, database;
  int port = kDefaultPort;
  QString ssl_mode, ssl_root_cert;

  /// Whether `text` is such an address, sound or not.
  static bool IsMeantBy(const QString& text);
  /// postgresql://USER:PASSWORD@HOST:PORT/DATABASE?sslmode=MODE&sslrootcert=FILE. Throws CStoreError with one line that
  /// shows no password.
  static PostgresAddress FromText(const QString& text);

  /// As messages name it: without password and query.
  QString Place() const;
};

/// An address as anybody may read it, sound or not: without what is, or may have been meant as, a password or a query.
QString ShownAddress(const QString& text);

}  // namespace TarnHost::Store
