# Demo module TAV131: made-up configuration bytes
neuron-id 05A1001A2AC2
program-id TAV13101
F000: 01 04
