#pragma once

// What the loop figures read from the system about their own process.

// CPU time of the calling thread and of the whole process, and wall-clock time, in seconds.
double threadCpuSeconds();
double processCpuSeconds();
double wallSeconds();

// Resident memory in kilobytes, now and at its peak; -1 when unknown.
long residentKilobytes();
long peakResidentKilobytes();
