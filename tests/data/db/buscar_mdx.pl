# Seeks keys in one tag of a production index with XBase::Index, going down
# through the branch blocks as a program that uses the index does. Arguments:
# the .mdx, the tag, then each probe key in hexadecimal. One line per probe:
#   <probe in hex> <record number of the first key not below it, or 0>
use strict;
use warnings;
use XBase::Index;

my ($archivo, $tag, @sondas) = @ARGV;
my $t = XBase::Index->new($archivo, 'tag' => $tag) or die XBase::Index->errstr;
for my $hex (@sondas) {
    my $sonda = pack('H*', $hex);
    $t->prepare_select_eq($sonda) or die XBase::Index->errstr;
    my ($clave, $registro) = $t->fetch;
    print $hex, ' ', (defined $registro ? $registro : 0), "\n";
}
