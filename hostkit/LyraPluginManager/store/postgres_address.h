#pragma once

#include <QString>
#include <vector>

namespace TarnHost::Store {

/// Where a store in a PostgreSQL database is, and how it is reached. What is empty here the database's own library
/// takes from its environment and files.
struct PostgresAddress {
  static constexpr int kDefaultPort = 5432;
  struct Server {
    QString host;
    int port = kDefaultPort;
  };

  QString user, password, database;
  /// Of several, one is written to and the others follow it; which one, may change.
  std::vector<Server> servers{Server()};
  QString ssl_mode, ssl_root_cert;

  /// Whether `text` is such an address, sound or not.
  static bool IsMeantBy(const QString& text);
  /// postgresql://USER:PASSWORD@HOST:PORT,HOST:PORT/DATABASE?sslmode=MODE&sslrootcert=FILE, with one server or more.
  /// Throws CStoreError with one line that shows no password.
  static PostgresAddress FromText(const QString& text);

  /// As messages name it: without password and query.
  QString Place() const;
  /// Of all servers, with commas between them.
  QString Hosts() const;
  QString Ports() const;
  /// What a session must be able to, in the words of the database's own library; empty for anything. Of several servers
  /// the one is meant that can be written to.
  QString SessionKind() const;
};

/// An address as anybody may read it, sound or not: without what is, or may have been meant as, a password or a query.
QString ShownAddress(const QString& text);

}  // namespace TarnHost::Store
