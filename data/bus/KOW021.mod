# Demo module KOW021: made-up configuration bytes
neuron-id 05A1000E1E06
program-id KOW02101
F000: 00 01 02 03 04 05 06 40 41 42 43 44 45 46
