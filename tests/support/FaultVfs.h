#pragma once

#include <sqlite3.h>

#include <atomic>
#include <cstring>

// A file layer for SQLite that stands in front of the default one and fails the calls a test
// chooses, as a full disk or a failing device would: the write-ahead log's shared memory that
// cannot grow (SQLITE_IOERR_SHMSIZE), writes that find no room (SQLITE_FULL). While a
// FaultVfs lives it is the default file layer of the process, so the code under test opens its
// files through it unchanged.

class FaultVfs {
public:
    /// What fails from now on; each counts the calls it failed.
    std::atomic<bool> shmFails{false};
    std::atomic<bool> writesFull{false};
    std::atomic<int> shmFailed{0};
    std::atomic<int> writesFailed{0};

    FaultVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "fault";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FaultVfs::Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

private:
    struct File {
        sqlite3_file base;
        FaultVfs* owner;
        sqlite3_file* real;
    };

    static File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
    static sqlite3_file* Real(sqlite3_file* file) { return Of(file)->real; }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* self = static_cast<FaultVfs*>(vfs->pAppData);
        File* f = Of(file);
        std::memset(f, 0, sizeof(File));
        f->owner = self;
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        const int rc = self->real_->xOpen(self->real_, name, f->real, flags, outFlags);
        if (f->real->pMethods == nullptr) {
            f->base.pMethods = nullptr;
            return rc;
        }
        self->methods_ = *f->real->pMethods;
        self->methods_.xClose = &FaultVfs::Close;
        self->methods_.xRead = [](sqlite3_file* file, void* data, int amount, sqlite3_int64 at) {
            return Real(file)->pMethods->xRead(Real(file), data, amount, at);
        };
        self->methods_.xWrite = &FaultVfs::Write;
        self->methods_.xTruncate = [](sqlite3_file* file, sqlite3_int64 size) {
            return Real(file)->pMethods->xTruncate(Real(file), size);
        };
        self->methods_.xSync = [](sqlite3_file* file, int flags) {
            return Real(file)->pMethods->xSync(Real(file), flags);
        };
        self->methods_.xFileSize = [](sqlite3_file* file, sqlite3_int64* size) {
            return Real(file)->pMethods->xFileSize(Real(file), size);
        };
        self->methods_.xLock = [](sqlite3_file* file, int level) {
            return Real(file)->pMethods->xLock(Real(file), level);
        };
        self->methods_.xUnlock = [](sqlite3_file* file, int level) {
            return Real(file)->pMethods->xUnlock(Real(file), level);
        };
        self->methods_.xCheckReservedLock = [](sqlite3_file* file, int* out) {
            return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
        };
        self->methods_.xFileControl = [](sqlite3_file* file, int op, void* arg) {
            return Real(file)->pMethods->xFileControl(Real(file), op, arg);
        };
        self->methods_.xSectorSize = [](sqlite3_file* file) {
            return Real(file)->pMethods->xSectorSize(Real(file));
        };
        self->methods_.xDeviceCharacteristics = [](sqlite3_file* file) {
            return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
        };
        if (self->methods_.iVersion >= 2) {
            self->methods_.xShmMap = &FaultVfs::ShmMap;
            self->methods_.xShmLock = [](sqlite3_file* file, int offset, int n, int flags) {
                return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
            };
            self->methods_.xShmBarrier = [](sqlite3_file* file) {
                Real(file)->pMethods->xShmBarrier(Real(file));
            };
            self->methods_.xShmUnmap = [](sqlite3_file* file, int deleteFlag) {
                return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
            };
        }
        if (self->methods_.iVersion >= 3) {
            self->methods_.xFetch = [](sqlite3_file* file, sqlite3_int64 at, int amount,
                                       void** out) {
                return Real(file)->pMethods->xFetch(Real(file), at, amount, out);
            };
            self->methods_.xUnfetch = [](sqlite3_file* file, sqlite3_int64 at, void* data) {
                return Real(file)->pMethods->xUnfetch(Real(file), at, data);
            };
        }
        f->base.pMethods = &self->methods_;
        return rc;
    }

    static int Close(sqlite3_file* file) {
        const int rc = Real(file)->pMethods->xClose(Real(file));
        file->pMethods = nullptr;
        return rc;
    }

    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 at) {
        FaultVfs* self = Of(file)->owner;
        if (self->writesFull) {
            ++self->writesFailed;
            return SQLITE_FULL;
        }
        return Real(file)->pMethods->xWrite(Real(file), data, amount, at);
    }

    static int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
        FaultVfs* self = Of(file)->owner;
        if (self->shmFails) {
            ++self->shmFailed;
            *out = nullptr;
            return SQLITE_IOERR_SHMSIZE;
        }
        return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out);
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
};
