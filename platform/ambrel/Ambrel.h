#pragma once
// The communication kernel library libAmbrel.so: drives the bus interface on a COM port and reports
// results and module events as window messages.
//
// COM port n is the device named by the environment variable TELVAR_COM<n>, else /dev/ttyS<n-1>.
// All multi-byte fields of request and event blocks are little-endian. Request blocks are built
// zero-filled by the caller; the library copies what it needs before knl_StartTRQJob returns.
#include <stddef.h>
#include <stdint.h>

#include "win/WinTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

// Opens the kernel on COM port `comPort` (1 to 6); messages then go to `window`. `reserved` is 0.
// Non-zero when the port's device opened. Opening again closes the device opened before.
int32_t knl_OpenKernel(int32_t reserved, HWND window, int32_t comPort);
// Folder (zero-terminated, ending in a separator or not) in which job 19 finds "lonapb.lfs".
int32_t knl_SetTmpFilePath(const char* path);
// Points to one byte holding the COM port the next job 38 uses.
int32_t knl_SetComPort(const uint8_t* comPort);
// Starts a job and returns at once. `reserved1` and `reserved2` are 0; `request` may be null when
// `length` is 0.
int32_t knl_StartTRQJob(int32_t reserved1, int32_t kernelAddress, int32_t job, int32_t reserved2,
                        const void* request, int32_t length);

#ifdef __cplusplus
}
#endif

// Job codes.
enum {
  KNL_JOB_PROGRAM_TRANSFER = 19,  // send "lonapb.lfs" to the bus; 0x801A progress, 0x8014 code 7
  KNL_JOB_START_SERVICE = 38,     // start the service on the port; 0x8018 reports the port (again
                                  // whenever a lost line comes back while the service runs)
  KNL_JOB_STOP_SERVICE = 39,      // stop the service
  KNL_JOB_SEND = 40,              // send a request; no answer awaited
  KNL_JOB_SEND_AWAIT = 41         // send a request; the answer comes as 0x8014
};

// Window messages the library posts.
#define KNL_MSG_EVENT 0x8014u     // LPARAM: kernel event block (valid while the message is handled)
#define KNL_MSG_PORT 0x8018u      // WPARAM: COM port in use; LPARAM: non-zero when the port works
#define KNL_MSG_PROGRESS 0x801Au  // WPARAM: percent (0 to 100); LPARAM: 1

// Request codes (offset 0 of a request block).
enum {
  KNL_REQ_IDENTITY = 0x15E,      // 12 bytes; answer 0x15F
  KNL_REQ_PROGRAM_CHECK = 0x158, // 20 bytes; answer 0x160
  KNL_REQ_PROGRAM_DONE = 0x16E,  // 12 bytes; answer 0x16F
  KNL_REQ_MEMORY = 0x16C         // 25 bytes; a read is answered with 0x16D
};

// Memory request sub-commands.
enum { KNL_MEM_READ = 0, KNL_MEM_WRITE = 1, KNL_MEM_FINISH = 3 };

// Event codes (offset 8 of a kernel event block).
enum {
  KNL_EV_TRANSFER_END = 0x007,   // status at 12 (4 bytes); 1 means the transfer failed
  KNL_EV_SERVICE_PIN = 0x157,    // Neuron ID at 14, program ID at 20
  KNL_EV_IDENTITY = 0x15F,       // Neuron ID at 14, program ID at 20
  KNL_EV_PROGRAM_CHECK = 0x160,  // result at 28; 1 means success
  KNL_EV_MEMORY_READ = 0x16D,    // address at 12, Neuron ID at 14, count at 22, data from 23
  KNL_EV_PROGRAM_DONE = 0x16F    // result at 31; 4 means success
};

// Field offsets of a kernel event block. The fields overlap; which apply depends on the event code.
enum {
  KNL_EVB_CODE = 8,        // 2 bytes
  KNL_EVB_STATUS = 12,     // 4 bytes
  KNL_EVB_ADDRESS = 12,    // 2 bytes: the module address a read answer starts at
  KNL_EVB_NEURON_ID = 14,  // 6 bytes
  KNL_EVB_PROGRAM_ID = 20, // 8 characters
  KNL_EVB_COUNT = 22,      // 1 byte
  KNL_EVB_DATA = 23,       // count bytes
  KNL_EVB_RESULT_160 = 28, // 1 byte
  KNL_EVB_RESULT_16F = 31, // 1 byte
  KNL_EVB_MIN_SIZE = 32    // every block holds at least this many bytes (zero where unused)
};

#pragma pack(push, 1)
// Request block head: code, zero, Neuron ID of the target module.
typedef struct {
  uint16_t Code;
  uint32_t Zero;
  uint8_t NeuronId[6];
} TKnlRequestHead;

// Request 0x16C (25 bytes).
typedef struct {
  TKnlRequestHead Head;
  uint8_t SubCommand;  // KNL_MEM_READ, KNL_MEM_WRITE or KNL_MEM_FINISH
  uint16_t Address;    // module memory address
  uint8_t Count;       // 1 to 8; 0 for finish
  uint8_t Zero;
  uint8_t Data[8];     // bytes of a write
} TKnlMemoryRequest;

// Request 0x158 (20 bytes).
typedef struct {
  TKnlRequestHead Head;
  char TypeCode[5];  // the program's type code
  char Xxx[3];       // "XXX"
} TKnlProgramCheckRequest;

// Requests 0x15E and 0x16E (12 bytes).
typedef TKnlRequestHead TKnlNeuronRequest;
#pragma pack(pop)

#ifdef __cplusplus
static_assert(sizeof(TKnlMemoryRequest) == 25, "memory request is 25 bytes");
static_assert(sizeof(TKnlProgramCheckRequest) == 20, "program check request is 20 bytes");
static_assert(sizeof(TKnlNeuronRequest) == 12, "identity request is 12 bytes");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the block layouts are little-endian");
#endif
