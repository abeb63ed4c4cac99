# The US English lexicon: the Hunspell dictionary to load and the program's own words.
dictionary=en_US
words=spell/QuorviWords.txt
