// The CUPS destinations and their jobs, as the printers and jobs screens
// show them: names, states in the scheduler's words, how a job is sent, the
// jobs of every destination, and cancelling one. libcups is loaded on the
// first question, as for the printer channels.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/pc/clock.h"
#include "platform/printing/pdf_job_options.h"
#include "platform/printing/printer_offers.h"
#include "platform/printing/printer_reports.h"

namespace corv {

enum class PrinterState : uint8_t { Idle, Printing, Stopped };

struct Destination {
  std::string name;  // a queue's, or an instance's: "office/wide"
  std::string description;  // the queue's description, else its make and model
  std::string makeAndModel;
  std::string location;
  std::string stateMessage;  // the scheduler's message ("paper jam"), may be empty
  // The state reasons a user acts on ("offline", "media-empty", "paused",
  // "toner-low"), without "none" and without the -report, -warning and
  // -error endings.
  std::vector<std::string> reasons;
  PrinterState state = PrinterState::Idle;
  bool isDefault = false;
  bool accepting = true;
  bool raw = true;        // a queue without a driver
  bool takesPdf = false;  // application/pdf among its document formats
  // What the printer offers a PDF job.
  PrinterOffers offers;
  // The options of an instance (lpoptions -p office/wide -o cpi=17).
  std::vector<std::pair<std::string, std::string>> instanceOptions;

  // PDF pages for a queue with a driver that takes application/pdf
  // (driverless IPP Everywhere and AirPrint queues among them), raw bytes
  // for a raw queue and any other.
  SendAs DefaultSendAs() const { return !raw && takesPdf ? SendAs::Pdf : SendAs::Raw; }
};

enum class JobState : uint8_t { Pending, Held, Printing, Stopped, Cancelled, Aborted, Completed };

struct QueueJob {
  int id = 0;
  std::string printer;
  std::string title;
  JobState state = JobState::Pending;
  DosDateTime created;  // local time
  int kilobytes = 0;    // the job's size
  std::string message;  // the printer's message about it, may be empty
  // The scheduler's reasons for its state ("job-hold-until-specified"),
  // without "none".
  std::vector<std::string> reasons;

  // Why the job is as it is: the message, then the reasons, or nothing
  // ("Printer cannot print with supplied options. (job-aborted-by-system)").
  std::string Why() const;
};

template <typename T>
using PrinterResult = std::expected<T, PrinterTrouble>;

class PrinterService {
 public:
  // `waitCheck`, when given, is asked while a question waits for the
  // scheduler's answer (the DOS layer's wait check): true gives it up.
  explicit PrinterService(const std::function<bool()>* waitCheck = nullptr);
  ~PrinterService();
  PrinterService(const PrinterService&) = delete;
  PrinterService& operator=(const PrinterService&) = delete;

  // Every destination in name order, each instance of the user's after its
  // queue. NoCupsLibrary or NoScheduler when
  // there is nobody to ask; an empty list when no printer is set up.
  PrinterResult<std::vector<Destination>> Destinations();
  // The jobs of every destination, newest first (finished ones too, as
  // long as the scheduler keeps them).
  PrinterResult<std::vector<QueueJob>> Jobs();
  // Cancels a job; JobRefused with the scheduler's message when it will not.
  PrinterResult<void> Cancel(int jobId);
  // Lets a held job print; JobRefused as for Cancel.
  PrinterResult<void> Release(int jobId);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The words of a state and a job state: "idle", "printing", "stopped";
// "pending", "held", "printing", "stopped", "cancelled", "aborted",
// "completed".
std::string_view StateWords(PrinterState state);
std::string_view JobStateWords(JobState state);

}  // namespace corv
