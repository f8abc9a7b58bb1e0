#pragma once

#include <QString>

#include "csv/csv_mapping.h"
#include "csv/stored_set_cache.h"
#include "db/prepared_statement.h"
#include "set_marks/set_marks.h"

struct sqlite3;

namespace sorvenka {

// The sets of an import written to t_exer, each unless it is stored already.
class SetWriter {
  public:
    enum class Outcome { Written, Present, Failed };

    explicit SetWriter(sqlite3* db);
    // False when a statement cannot be prepared (the engine's message is on the connection).
    bool prepared() const;

    // An own row is present when its key is stored or came earlier in the file; its number
    // stays. Nothing holds the row's fields afterwards.
    Outcome writeOwn(const OwnSet& set, StoredGroup& group);
    // Whether the table's own key tells a stored key: writeOwnNewKey then decides an own row
    // alone, without the stored sets of its day and exercise.
    bool keyHeldByEngine() const { return keyHeldByEngine_; }
    Outcome writeOwnNewKey(const OwnSet& set);
    // Another logger's set is present when an identical one was stored; it is numbered after
    // the sets of its day and exercise.
    Outcome writePeer(const PeerSet& set, const QString& grp, const QString& exer,
                      const QString& sweat, StoredGroup& group);
    // Whether the exercise has a set of the day like this one, its comment aside.
    bool holdsLikeSet(const PeerSet& set, const QString& grp, const QString& exer);
    // The engine's code of the failed write.
    int failedCode() const { return failedCode_; }

    // The marks of the sets, in the import's transaction. Marks left by sets deleted outside
    // the program go first, so that no new set takes them over.
    bool dropOrphanMarks();
    // The marks of the own row just written, or those a present set lacks (the stored set's
    // own marks stay). False when the engine refused.
    bool markOwn(const OwnSet& set, Outcome outcome, const SetMarks& marks);
    // The same for another logger's set: written, it was numbered last in its group; present,
    // every stored set like it without marks takes the file's.
    bool markPeer(const PeerSet& set, const QString& grp, const QString& exer, Outcome outcome,
                  const StoredGroup& group);

  private:
    static void bindOwn(PreparedStatement& s, const OwnSet& set);
    bool isPresent(const PeerSet& set, const QString& grp, const QString& exer, StoredGroup& group);
    Outcome stepped(int code);

    sqlite3* db_;
    bool keyHeldByEngine_;
    PreparedStatement insertNewKey_, insert_, keyExists_, sameSets_, likeSet_;
    int failedCode_ = 0;
    // Prepared once the first set with marks comes (the table may be made only then).
    bool marksReady();
    PreparedStatement markKey_, fillKey_, fillLike_;
};

}  // namespace sorvenka
