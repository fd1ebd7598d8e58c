# Demo module KOP501: made-up configuration bytes
neuron-id 05A1000C1CBC
program-id KOP50101
F000: 04 31 02 02 C9 27 52 09 1A 80 03 64 05 00 46 00
F020: 00 00 00 0C 08 2A 07
