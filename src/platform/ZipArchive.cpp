/*
 * Builds, encrypts, compares, lists and unpacks zip archives through libzip. Both writers work on
 * a ".part" file beside the target, and putInPlace flushes it and gives it the final name once
 * libzip has closed it. While writing, libzip pulls file contents through fileSourceCallback from
 * FileSource objects that must stay alive until the archive is closed or discarded. The readers
 * set the password before opening an entry and end with zip_discard, which releases the archive
 * without writing to it. Failures come back as return values, with texts that are fetched before
 * the archive is released.
 */
#include "platform/ZipArchive.h"

#include "platform/DiskSync.h"
#include "platform/ParallelDeflate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <zip.h>

namespace {
// Feeds one file to libzip while reporting how much of it has been read.
struct FileSource {
    QFile file;
    // Unpacked size of the entry, even when packed is set and file holds the shorter deflated
    // data.
    qint64 size = 0;
    // Bytes handed to libzip since the last open; for a packed entry these are deflated bytes, so
    // they can't be measured against size.
    qint64 done = 0;
    qint64 totalBefore = 0; // bytes of earlier entries
    qint64 totalAll = 0;
    int index = 0;
    QString name;
    // Points at the caller's function, which has to outlive zip_close. The function itself may be
    // empty, so it is tested before a call.
    const ZipArchive::Progress* progress = nullptr;
    // Holds the last failure of this source until libzip asks for it with ZIP_SOURCE_ERROR.
    zip_error_t error;
    // Set when file holds the entry already deflated (ParallelDeflate): libzip copies it as it is.
    bool packed = false;
    // The checksum of the unpacked data and, below it, the deflated length; both are filled in for
    // packed entries alone.
    quint32 crc = 0;
    qint64 packedSize = 0;
    QDateTime modified;
};

// Rounds down, so 1 of 3 bytes gives 33. An empty whole counts as finished and gives 100, which
// also avoids dividing by zero.
int percent(qint64 part, qint64 whole) {
    return whole > 0 ? static_cast<int>(part * 100 / whole) : 100;
}

// Answers libzip's requests for one entry; state is the FileSource passed to zip_source_function.
// Failing commands store their reason in error and return -1, after which libzip collects it
// through ZIP_SOURCE_ERROR. A read returning 0 marks the end of the data.
zip_int64_t fileSourceCallback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* src = static_cast<FileSource*>(state);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        if (!src->file.open(QIODevice::ReadOnly)) {
            zip_error_set(&src->error, ZIP_ER_OPEN, 0);
            return -1;
        }
        src->done = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const qint64 n = src->file.read(static_cast<char*>(data), static_cast<qint64>(len));
        if (n < 0) {
            zip_error_set(&src->error, ZIP_ER_READ, 0);
            return -1;
        }
        src->done += n;
        // A packed entry has already reported its progress while it was being deflated, so copying
        // it stays silent.
        if (*src->progress && !src->packed)
            (*src->progress)(src->index, src->name, percent(src->done, src->size),
                             percent(src->totalBefore + src->done, src->totalAll));
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        src->file.close();
        return 0;
    // Describes the data before it is read. For a packed entry the compressed size, checksum and
    // method are declared as well, which tells libzip that the bytes it will read are already
    // deflated; size remains the unpacked length.
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = static_cast<zip_uint64_t>(src->size);
        st->mtime = src->modified.toSecsSinceEpoch();
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        if (src->packed) {
            st->comp_size = static_cast<zip_uint64_t>(src->packedSize);
            st->crc = src->crc;
            st->comp_method = ZIP_CM_DEFLATE;
            st->valid |= ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD;
        }
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&src->error, data, len);
    // Nothing is deleted here because write() owns the FileSource through its sources list;
    // freeing it here too would release it twice.
    case ZIP_SOURCE_FREE:
        return 0;
    // Lists the commands of a source that can be read from start to end but not seeked.
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_READABLE;
    default:
        zip_error_set(&src->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

QString zipErrorText(zip_t* archive) {
    return QString::fromLocal8Bit(zip_strerror(archive));
}

// Opens an existing archive and returns null on failure. The libzip code is turned into text
// through a temporary zip_error_t, which has to be finished after its string has been copied.
// error may be null when the caller needs no reason.
zip_t* openArchive(const QString& path, int flags, QString* error) {
    int zerr = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), flags, &zerr);
    if (!archive && error) {
        zip_error_t e;
        zip_error_init_with_code(&e, zerr);
        *error = QString::fromLocal8Bit(zip_error_strerror(&e));
        zip_error_fini(&e);
    }
    return archive;
}

// The password every entry is opened with from now on; none for an archive that is not locked.
void usePassword(zip_t* archive, const QString& password) {
    zip_set_default_password(archive, password.isEmpty() ? nullptr : password.toUtf8().constData());
}

// Marks an entry for AES-256; the encryption itself happens when zip_close writes the archive.
// With an empty password the entry is left as it is and the call counts as a success.
bool lockEntry(zip_t* archive, zip_int64_t index, const QString& password) {
    return password.isEmpty() || zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index),
                                                         ZIP_EM_AES_256, password.toUtf8().constData()) == 0;
}

// Flushes the finished archive at partial to the disk and gives it the target's name.
bool putInPlace(const QString& partial, const QString& target, QString* error) {
    // Flushing comes before the old target is touched, so a failure here leaves the existing
    // archive in place.
    if (!DiskSync::flush(partial)) {
        if (error)
            *error = QStringLiteral("압축 파일을 디스크에 기록할 수 없습니다: %1").arg(target);
        QFile::remove(partial);
        return false;
    }
    // QFile::rename refuses to replace an existing file, so the old target has to go first. The
    // result of the removal isn't needed: a target that couldn't be removed makes the rename fail.
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        if (error)
            *error = QStringLiteral("압축 파일을 저장할 수 없습니다: %1").arg(target);
        QFile::remove(partial);
        return false;
    }
    return true;
}
} // namespace

// Adds the entries in order, then lets zip_close do the reading and writing. Large files are
// deflated in the loop and report their progress there; the others are compressed, and report,
// during zip_close. If an entry name occurs twice, ZIP_FL_OVERWRITE lets the later one replace the
// earlier.
bool ZipArchive::write(const QString& target, const QList<Entry>& entries, const Progress& progress,
                       QString* error, int level, const QString& password) {
    const QString partial = target + QLatin1String(".part");
    QFile::remove(partial);
    int zerr = 0;
    zip_t* archive = zip_open(QFile::encodeName(partial).constData(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, zerr);
        if (error)
            *error = QString::fromLocal8Bit(zip_error_strerror(&e));
        zip_error_fini(&e);
        return false;
    }
    // Held by pointer so that the addresses given to libzip stay valid as the list grows. The list
    // is declared outside the loop because the sources are read in zip_close.
    std::vector<std::unique_ptr<FileSource>> sources;
    QStringList packedFiles; // deflated beside the archive, removed once it is written
    const auto removePacked = [&] {
        for (const QString& file : packedFiles)
            QFile::remove(file);
    };
    // Summed up front so that overall progress has a fixed whole to be measured against.
    qint64 totalAll = 0;
    for (const Entry& entry : entries)
        totalAll += QFileInfo(entry.filePath).size();
    qint64 before = 0;
    bool ok = true;
    QString packError;
    for (int i = 0; i < entries.size() && ok; ++i) {
        auto src = std::make_unique<FileSource>();
        src->file.setFileName(entries.at(i).filePath);
        src->size = QFileInfo(entries.at(i).filePath).size();
        src->modified = QFileInfo(entries.at(i).filePath).lastModified();
        src->totalBefore = before;
        src->totalAll = totalAll;
        src->index = i;
        src->name = entries.at(i).name;
        src->progress = &progress;
        zip_error_init(&src->error);
        if (src->size >= 2 * ParallelDeflate::BlockBytes) {
            // A large file (the database) is deflated on every core first, then stored as it is.
            const QString packed = partial + QStringLiteral(".%1.deflate").arg(i);
            // Noted before deflating starts, so that a partly written file is removed too if the
            // run fails.
            packedFiles << packed;
            const ParallelDeflate::Result deflated =
                ParallelDeflate::run(src->file.fileName(), packed, level, [&](qint64 done, qint64 size) {
                    if (progress)
                        progress(i, src->name, percent(done, size), percent(before + done, totalAll));
                });
            if (!deflated.ok) {
                packError = deflated.error;
                ok = false;
                break;
            }
            src->packed = true;
            src->crc = deflated.crc;
            src->packedSize = deflated.packedSize;
            // From here on libzip reads the deflated file; size, name and modified still describe
            // the original.
            src->file.setFileName(packed);
        }
        // Raised after deflating, whose progress adds its own count to the bytes of earlier
        // entries, and before src is moved away.
        before += src->size;
        sources.push_back(std::move(src));
        zip_source_t* zs = zip_source_function(archive, fileSourceCallback, sources.back().get());
        const QByteArray name = entries.at(i).name.toUtf8();
        const zip_int64_t at =
            zs ? zip_file_add(archive, name.constData(), zs, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        // zip_file_add takes over the source only when it succeeds, so a refused source still has
        // to be freed here.
        if (at < 0) {
            if (zs)
                zip_source_free(zs);
            ok = false;
        } else {
            // Method and level matter for entries libzip compresses itself; a packed entry was
            // deflated with the same level beforehand.
            if (!sources.back()->packed)
                zip_set_file_compression(archive, static_cast<zip_uint64_t>(at), ZIP_CM_DEFLATE,
                                         static_cast<zip_uint32_t>(level));
            ok = lockEntry(archive, at, password);
        }
    }
    // zip_close frees the archive on success but leaves it open on failure, so zip_discard is
    // right both after a failed close and when closing was skipped. The error text belongs to the
    // archive and must be copied before that. A deflating error takes precedence, since libzip
    // knows nothing of it.
    if (!ok || zip_close(archive) != 0) {
        if (error)
            *error = packError.isEmpty() ? zipErrorText(archive) : packError;
        zip_discard(archive);
        removePacked();
        QFile::remove(partial);
        return false;
    }
    // The deflated files can't go earlier, because zip_close reads them.
    removePacked();
    return putInPlace(partial, target, error);
}

// Encrypts a copy of source, leaving source itself unchanged unless it is also the target. All
// entries are marked first and a single zip_close rewrites the copy. If one entry can't be marked,
// the copy is dropped and the target isn't touched.
bool ZipArchive::writeLocked(const QString& source, const QString& target, const QString& password,
                             QString* error) {
    const QString partial = target + QLatin1String(".part");
    QFile::remove(partial);
    if (!QFile::copy(source, partial)) {
        if (error)
            *error = QStringLiteral("압축 파일을 복사할 수 없습니다: %1").arg(target);
        return false;
    }
    zip_t* archive = openArchive(partial, 0, error);
    bool ok = archive != nullptr;
    const zip_int64_t count = ok ? zip_get_num_entries(archive, 0) : 0;
    for (zip_int64_t i = 0; i < count && ok; ++i)
        ok = lockEntry(archive, i, password);
    // When opening failed, archive is null and openArchive has already set the error, so this step
    // is skipped.
    if (archive && (!ok || zip_close(archive) != 0)) {
        if (error)
            *error = zipErrorText(archive);
        zip_discard(archive);
        ok = false;
    }
    if (!ok) {
        QFile::remove(partial);
        return false;
    }
    return putInPlace(partial, target, error);
}

// Sorts the archive by how its entries are encrypted, from their directory data and without a
// password. Uniform archives give Aes256 or None, and one without entries gives None. A mixture
// gives Other: three AES entries and one plain one, for example. So does a single entry that fits
// neither group, such as an AES entry of 12 bytes whose CRC is 0.
ZipArchive::Lock ZipArchive::lock(const QString& archivePath) {
    zip_t* archive = openArchive(archivePath, ZIP_RDONLY, nullptr);
    if (!archive)
        return Lock::Unreadable;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    int plain = 0, aes = 0, other = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_ENCRYPTION_METHOD))
            ++other;
        else if (st.encryption_method == ZIP_EM_NONE)
            ++plain;
        // WinZip AES version 2 leaves the CRC out (0), which this libzip reads as a CRC error: only
        // version 1, which keeps it, is a backup's.
        else if (st.encryption_method == ZIP_EM_AES_256 && (st.valid & ZIP_STAT_CRC) &&
                 (st.crc != 0 || st.size == 0))
            ++aes;
        else
            ++other;
    }
    zip_discard(archive);
    if (other > 0 || (aes > 0 && plain > 0))
        return Lock::Other;
    return aes > 0 ? Lock::Aes256 : Lock::None;
}

// Tries the password by opening the entries one after another, stopping at the first that fails.
// No data is read, so damage further inside an entry isn't noticed. Unencrypted entries open with
// whatever password is given, and an archive without entries yields true.
bool ZipArchive::opens(const QString& archivePath, const QString& password) {
    zip_t* archive = openArchive(archivePath, ZIP_RDONLY, nullptr);
    if (!archive)
        return false;
    usePassword(archive, password);
    bool ok = true;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count && ok; ++i) {
        zip_file_t* in = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        ok = in != nullptr;
        if (in)
            zip_fclose(in);
    }
    zip_discard(archive);
    return ok;
}

// Compares the archive with the files on disk byte by byte, looking entries up by name, so their
// order in the archive doesn't matter. The entry counts must agree first, which catches extra
// entries that the lookup by name would miss. The first difference ends the comparison.
bool ZipArchive::matches(const QString& archivePath, const QList<Entry>& entries, const Progress& progress,
                         QString* error, const QString& password) {
    // Returns false in every case, so a failure can be recorded and assigned to ok in one
    // statement.
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    int zerr = 0;
    // ZIP_CHECKCONS makes libzip apply stricter consistency checks to the archive's structure
    // while opening it.
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, zerr);
        const QString text = QString::fromLocal8Bit(zip_error_strerror(&e));
        zip_error_fini(&e);
        return fail(text);
    }
    usePassword(archive, password);
    qint64 totalAll = 0;
    for (const Entry& entry : entries)
        totalAll += QFileInfo(entry.filePath).size();
    const bool sameCount = zip_get_num_entries(archive, 0) == entries.size();
    qint64 before = 0;
    bool ok = sameCount || fail(QStringLiteral("entries"));
    constexpr qint64 Chunk = 256 * 1024;
    QByteArray packed(Chunk, Qt::Uninitialized), original(Chunk, Qt::Uninitialized);
    for (int i = 0; i < entries.size() && ok; ++i) {
        const Entry& entry = entries.at(i);
        const QByteArray name = entry.name.toUtf8();
        QFile source(entry.filePath);
        const qint64 size = source.size();
        zip_file_t* in = zip_fopen(archive, name.constData(), ZIP_FL_ENC_UTF_8);
        if (!in) {
            ok = fail(entry.name + QStringLiteral(": ") + zipErrorText(archive));
            break;
        }
        if (!source.open(QIODevice::ReadOnly))
            ok = fail(entry.name + QStringLiteral(": ") + source.errorString());
        qint64 done = 0;
        while (ok) {
            // zip_fread fills the buffer unless the entry ends; the end also checks the entry's CRC.
            const zip_int64_t n = zip_fread(in, packed.data(), Chunk);
            if (n < 0) {
                ok = fail(entry.name + QStringLiteral(": ") + QString::fromLocal8Bit(zip_file_strerror(in)));
                break;
            }
            // At the end of the entry one more byte is requested from the file, so that a longer
            // file is noticed. With 300000 bytes in the entry, the reads give 262144, 37856 and 0;
            // a file of 300001 bytes then returns 1 instead of 0 and fails. Comparing the lengths
            // first keeps memcmp within bytes that were read on both sides.
            const qint64 m = source.read(original.data(), n > 0 ? n : 1);
            if (m != n || std::memcmp(packed.constData(), original.constData(), size_t(n)) != 0) {
                // The number in the message is where the differing chunk starts, not the exact
                // byte.
                ok = fail(entry.name + QStringLiteral(": %1").arg(done));
                break;
            }
            if (n == 0)
                break;
            done += n;
            if (progress)
                progress(i, entry.name, percent(done, size), percent(before + done, totalAll));
        }
        zip_fclose(in);
        before += size;
    }
    zip_discard(archive);
    return ok;
}

// names must not be null. It is cleared only after the archive has opened, so a failure leaves the
// caller's list as it was.
bool ZipArchive::list(const QString& archivePath, QStringList* names, QString* error) {
    int zerr = 0;
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &zerr);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, zerr);
        if (error)
            *error = QString::fromLocal8Bit(zip_error_strerror(&e));
        zip_error_fini(&e);
        return false;
    }
    names->clear();
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        // A name that can't be fetched becomes an empty string, which keeps positions in the list
        // equal to entry indexes.
        names->append(name ? QString::fromUtf8(name) : QString());
    }
    zip_discard(archive);
    return true;
}

// Unpacks the entries one by one, stopping at the first failure; entries finished before it stay
// in destDir. The limits are checked against bytes actually unpacked, while the sizes stated in
// the archive serve for progress. problem gives the kind of failure and error its text, and either
// may be null.
bool ZipArchive::extract(const QString& archivePath, const QString& destDir, const Progress& progress,
                         const Limits& limits, QString* error, Problem* problem, const QString& password) {
    const auto fail = [&](Problem why, const QString& text) {
        if (error)
            *error = text;
        if (problem)
            *problem = why;
        return false;
    };
    if (problem)
        *problem = Problem::None;
    int zerr = 0;
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &zerr);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, zerr);
        const QString text = QString::fromLocal8Bit(zip_error_strerror(&e));
        zip_error_fini(&e);
        return fail(Problem::Unreadable, text);
    }
    usePassword(archive, password);
    QDir().mkpath(destDir);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    qint64 totalAll = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
            totalAll += static_cast<qint64>(st.size);
    }
    qint64 before = 0; // bytes unpacked from earlier entries
    bool ok = true;
    char buffer[64 * 1024];
    for (zip_int64_t i = 0; i < count && ok; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0) {
            ok = fail(Problem::Unreadable, zipErrorText(archive));
            break;
        }
        const QString name = QString::fromUtf8(st.name);
        const qint64 size = static_cast<qint64>(st.size);
        const qint64 packed = (st.valid & ZIP_STAT_COMP_SIZE) ? static_cast<qint64>(st.comp_size) : 0;
        zip_file_t* in = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (!in) {
            // The code is read from the archive before anything else can change it. A missing
            // password is reported like a wrong one, so the caller can ask for it in both cases.
            const int code = zip_error_code_zip(zip_get_error(archive));
            ok = fail(code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_NOPASSWD ? Problem::WrongPassword
                                                                            : Problem::Unreadable,
                      zipErrorText(archive));
            break;
        }
        const QString target = QDir(destDir).filePath(name);
        // Writes to a temporary file that takes the target's name on commit, so a failure midway
        // doesn't leave a half-written target.
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly)) {
            zip_fclose(in);
            ok = fail(Problem::CannotWrite, out.errorString());
            break;
        }
        qint64 done = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(in, buffer, sizeof buffer);
            if (n < 0) {
                ok = fail(Problem::Unreadable, QString::fromLocal8Bit(zip_file_strerror(in)));
                break;
            }
            if (n == 0)
                break;
            done += n;
            // Checked before the write, so a chunk that crosses the limit never reaches the disk.
            // The total runs across all entries unpacked so far.
            if (before + done > limits.totalBytes) {
                ok = fail(Problem::TooLarge, name);
                break;
            }
            // Small entries may compress strongly, so the ratio counts only beyond ratioFrom
            // bytes. With a ratioFrom of 1000000, a ratio of 100 and 20000 packed bytes, 2000000
            // bytes pass and one more fails. An unknown or zero packed size is taken as 1.
            if (done > limits.ratioFrom && done > limits.ratio * std::max<qint64>(packed, 1)) {
                ok = fail(Problem::TooCompressed, name);
                break;
            }
            if (out.write(buffer, n) != n) {
                ok = fail(Problem::CannotWrite, out.errorString());
                break;
            }
            if (progress)
                progress(static_cast<int>(i), name, percent(done, size), percent(before + done, totalAll));
        }
        zip_fclose(in);
        if (!ok)
            break; // the unfinished file is discarded with out
        if (!out.commit()) {
            ok = fail(Problem::CannotWrite, out.errorString());
            break;
        }
        // The time is set after the commit, since writing the contents would change it again.
        // Failing to set it doesn't fail the extraction.
        if (st.valid & ZIP_STAT_MTIME) {
            QFile f(target);
            if (f.open(QIODevice::ReadWrite))
                f.setFileTime(QDateTime::fromSecsSinceEpoch(st.mtime), QFileDevice::FileModificationTime);
        }
        // Comes last so that both the contents and the restored time are in place when the file is
        // flushed.
        if (!DiskSync::flush(target)) {
            ok = fail(Problem::CannotWrite, target);
            break;
        }
        // An empty entry leaves the loop before any progress call, so its completion is reported
        // here.
        if (progress && done == 0)
            progress(static_cast<int>(i), name, 100, percent(before, totalAll));
        before += done;
    }
    zip_discard(archive);
    return ok;
}

// Adds up the sizes stated in the archive's directory without unpacking anything, so no password
// is needed. Entries that state no size are left out of the sum. Returns -1 when the archive can't
// be opened, which keeps that apart from the 0 of an empty one.
qint64 ZipArchive::unpackedSize(const QString& archivePath) {
    int zerr = 0;
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &zerr);
    if (!archive)
        return -1;
    qint64 total = 0;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
            total += qint64(st.size);
    }
    zip_discard(archive);
    return total;
}
